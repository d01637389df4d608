// Which renderer wins where pictures overlap: sorting layers, orders, creation; masks; alpha;
// canvases over the world; post-processing; and which renderers take part at all.
#include <stdexcept>

#include "RenderWorldFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasImage.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteMask.h"

namespace engine::test {
namespace {

using OrderTest = RenderWorldTest;

struct OverlapCase {
    const char* name;
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    bool firstWins;
};

// The first sprite is created first; both cover the middle of the screen.
TEST_F(OrderTest, OverlapIsDecidedByLayerThenOrderThenCreation) {
    const OverlapCase cases[] = {
        {"later layer wins over a higher order", "Foreground", -50, "Default", 50, true},
        {"earlier layer loses", "Background", 10, "Default", 0, false},
        {"higher order wins in one layer", "Default", 3, "Default", 2, true},
        {"lower order loses in one layer", "Default", -1, "Default", 0, false},
        {"a tie goes to the later created", "Default", 7, "Default", 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* first = Sprite("First", {0, 0}, {4, 4}, {1, 0, 0, 1}, c.firstLayer, c.firstOrder);
        SpriteRenderer* second = Sprite("Second", {1, 0}, {4, 4}, {0, 0, 1, 1}, c.secondLayer, c.secondOrder);
        Image image = Frame("order");
        EXPECT_TRUE(At(image, 0.5f, 0, c.firstWins ? kRed : kBlue));
        EXPECT_TRUE(At(image, -1.5f, 0, kRed));   // only the first
        EXPECT_TRUE(At(image, 2.5f, 0, kBlue));   // only the second
        EXPECT_TRUE(At(image, 0.5f, 3, kBlack));  // neither
        world().Destroy(&first->object());
        world().Destroy(&second->object());
        tw->Frames(1);
    }
}

TEST_F(OrderTest, TiesStayPutFromFrameToFrameAndFollowCreationNotRegistration) {
    // Enabled in the other order (the earlier one last), drawn in creation order.
    SpriteRenderer* early = Sprite("Early", {0, 0}, {4, 4}, {1, 0, 0, 1});
    early->SetEnabled(false);
    Sprite("Late", {0, 0}, {4, 4}, {0, 1, 0, 1});
    tw->Frames(1);
    early->SetEnabled(true);
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(At(Frame(), 0, 0, kGreen)) << frame;
    const auto& sorted = world().renderer().SortedRenderers();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0], early);
}

TEST_F(OrderTest, TranslucentSpritesBlendWithWhatIsBelow) {
    Sprite("Below", {0, 0}, {6, 6}, {1, 0, 0, 1}, "Default", 0);
    Sprite("Above", {0, 0}, {4, 4}, {0, 0, 1, 0.5f}, "Default", 1);
    Sprite("Invisible", {0, 0}, {2, 2}, {0, 1, 0, 0}, "Default", 2);
    Image image = Frame("alpha");
    EXPECT_TRUE(At(image, 0, 0, {128, 0, 128, 255}, 4));
    EXPECT_TRUE(At(image, 2.5f, 0, kRed));
    EXPECT_TRUE(At(image, 1.5f, 0, {128, 0, 128, 255}, 4));
    // Half over the black background.
    Sprite("Alone", {-6, 3}, {2, 2}, {1, 1, 1, 0.5f});
    EXPECT_TRUE(At(Frame(), -6, 3, {128, 128, 128, 255}, 4));
}

TEST_F(OrderTest, FlipsMirrorThePictureInItsPlace) {
    // Opaque left half, half-transparent right half, over black.
    SpriteRenderer* plain = Sprite("Plain", {-4, 0}, {4, 2}, {1, 1, 1, 1}, "Default", 0, "Test/HalfFaded");
    SpriteRenderer* flipped = Sprite("Flipped", {4, 0}, {4, 2}, {1, 1, 1, 1}, "Default", 0, "Test/HalfFaded");
    flipped->flipX = true;
    Image image = Frame("flip");
    EXPECT_TRUE(At(image, -5, 0, kWhite, 6));
    EXPECT_TRUE(At(image, -3, 0, {128, 128, 128, 255}, 6));
    EXPECT_TRUE(At(image, 3, 0, {128, 128, 128, 255}, 6));
    EXPECT_TRUE(At(image, 5, 0, kWhite, 6));
    EXPECT_EQ(plain->bounds().min(), Vec3(-6, -1, 0));
    EXPECT_EQ(flipped->bounds().min(), Vec3(2, -1, 0));
}

TEST_F(OrderTest, OnlyActiveEnabledRenderersDrawAndDestroyedOnesAreForgotten) {
    SpriteRenderer* a = Sprite("A", {-4, 0}, {2, 2}, {1, 0, 0, 1});
    SpriteRenderer* b = Sprite("B", {0, 0}, {2, 2}, {0, 1, 0, 1});
    Object* parent = world().CreateObject("Parent");
    SpriteRenderer* c = Sprite("C", {4, 0}, {2, 2}, {0, 0, 1, 1});
    c->object().SetParent(parent);
    size_t registered = world().renderer().registeredRendererCount();

    a->SetEnabled(false);
    parent->SetActive(false);
    Image image = Frame();
    EXPECT_TRUE(At(image, -4, 0, kBlack));
    EXPECT_TRUE(At(image, 0, 0, kGreen));
    EXPECT_TRUE(At(image, 4, 0, kBlack));

    a->SetEnabled(true);
    parent->SetActive(true);
    image = Frame();
    EXPECT_TRUE(At(image, -4, 0, kRed));
    EXPECT_TRUE(At(image, 4, 0, kBlue));

    world().Destroy(&b->object());
    image = Frame();
    EXPECT_TRUE(At(image, 0, 0, kBlack));
    EXPECT_EQ(world().renderer().registeredRendererCount(), registered - 1);
    EXPECT_EQ(world().renderer().lastFrame().renderers, 2);
}

TEST_F(OrderTest, AnEmptySpritePathDrawsNothingAndAMissingOneDrawsThePlaceholder) {
    Sprite("Empty", {-4, 0}, {3, 3}, {1, 1, 1, 1}, "Default", 0, "");
    SpriteRenderer* missing =
        Sprite("Missing", {4, 0}, {3, 3}, {1, 1, 1, 1}, "Default", 0, "Test/NoSuchPicture");
    Sprite("Broken", {0, 3}, {2, 2}, {1, 1, 1, 1}, "Default", 0, "Test/Broken");
    Image image = Frame("missing");
    EXPECT_TRUE(At(image, -4, 0, kBlack));
    // The placeholder is a magenta and white checkerboard over the renderer's rectangle.
    int magenta = 0;
    for (float x = 2.6f; x < 5.4f; x += 0.2f)
        magenta += Near(image.At(Px(x), Py(0.3f)), {255, 0, 255, 255}, 3);
    EXPECT_GT(magenta, 3);
    EXPECT_TRUE(tw->HasLine("ERROR: Sprite 'Test/NoSuchPicture' not found"));
    EXPECT_TRUE(tw->HasLine("Broken.json"));
    // Said once, not every frame.
    size_t errors = tw->ErrorLines().size();
    tw->Frames(5);
    EXPECT_EQ(tw->ErrorLines().size(), errors);
    EXPECT_EQ(missing->naturalSize(), Vec2(1, 1));
}

class ThrowingRenderer : public Renderer {
public:
    Bounds bounds() const override { return {}; }
    void Draw(RenderDevice&) override { throw std::runtime_error("boom"); }
};

TEST_F(OrderTest, ARendererThatThrowsIsReportedOnceAndTheFrameGoesOn) {
    world().CreateObject("Broken")->AddComponent<ThrowingRenderer>();
    Sprite("After", {0, 0}, {2, 2}, {0, 1, 0, 1}, "Default", 5);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(At(Frame(), 0, 0, kGreen));
    ASSERT_EQ(tw->ErrorLines().size(), 1u);
    EXPECT_NE(tw->ErrorLines()[0].find("\"Broken\" threw: boom"), std::string::npos);
}

// --- masks ----------------------------------------------------------------------------------

class SpriteMaskTest : public RenderWorldTest {
protected:
    SpriteMask* mask = nullptr;
    void SetUp() override {
        RenderWorldTest::SetUp();
        Object* o = world().CreateObject("Mask");
        mask = o->AddComponent<SpriteMask>();
        mask->sprite = "Test/Disc";
        mask->size = {6, 6};
        mask->isCustomRangeActive = true;
        mask->backSortingOrder = 0;
        mask->frontSortingOrder = 10;
    }
    SpriteRenderer* Masked(const char* name, int order, Color color, Renderer::MaskInteraction mode,
                           const char* layer = "Default") {
        SpriteRenderer* r = Sprite(name, {0, 0}, {10, 8}, color, layer, order);
        r->maskInteraction = mode;
        return r;
    }
};

TEST_F(SpriteMaskTest, ClipsOnlyTheRenderersInItsRange) {
    using MI = Renderer::MaskInteraction;
    Masked("Inside", 5, {1, 0, 0, 1}, MI::VISIBLE_INSIDE_MASK);
    Image image = Frame("mask-inside");
    EXPECT_TRUE(At(image, 0, 0, kRed));
    EXPECT_TRUE(At(image, 2.5f, 0, kRed));
    EXPECT_TRUE(At(image, 3.5f, 0, kBlack));     // past the disc's edge
    EXPECT_TRUE(At(image, 2.5f, 2.5f, kBlack));  // the disc's corner is outside it
    EXPECT_EQ(world().renderer().lastFrame().maskGroups, 1);

    // Above the front order (10 is the last one in range): not clipped, so drawn in full.
    world().Destroy(world().Find("Inside"));
    SpriteRenderer* above = Masked("Above", 11, {0, 1, 0, 1}, MI::NONE);
    Masked("Front", 10, {1, 0, 0, 1}, MI::VISIBLE_INSIDE_MASK);
    image = Frame();
    EXPECT_TRUE(At(image, 4.5f, 3.5f, kGreen));
    EXPECT_TRUE(At(image, 0, 0, kGreen));
    world().Destroy(&above->object());
    image = Frame();
    EXPECT_TRUE(At(image, 0, 0, kRed));
    EXPECT_TRUE(At(image, 4.5f, 3.5f, kBlack));
}

TEST_F(SpriteMaskTest, TheRangeExcludesItsBackOrderAndOtherLayers) {
    using MI = Renderer::MaskInteraction;
    // Order 0 is the back of the range, so outside it; so is another layer. Such renderers that
    // ask to be seen inside a mask have none covering them and show nowhere.
    Masked("AtBack", 0, {1, 0, 0, 1}, MI::VISIBLE_INSIDE_MASK);
    Masked("OtherLayer", 5, {0, 0, 1, 1}, MI::VISIBLE_INSIDE_MASK, "Foreground");
    Image image = Frame();
    EXPECT_TRUE(At(image, 0, 0, kBlack));
    // Without a custom range the mask covers every renderer.
    mask->isCustomRangeActive = false;
    image = Frame();
    EXPECT_TRUE(At(image, 0, 0, kBlue));
    EXPECT_TRUE(At(image, 4, 0, kBlack));
}

TEST_F(SpriteMaskTest, OutsideMaskShowsEverywhereButTheMaskAndRenderersWithoutInteractionIgnoreIt) {
    using MI = Renderer::MaskInteraction;
    Masked("Outside", 4, {0, 0, 1, 1}, MI::VISIBLE_OUTSIDE_MASK);
    Sprite("Plain", {0, 0}, {1, 1}, {0, 1, 0, 1}, "Default", 6);
    Image image = Frame("mask-outside");
    EXPECT_TRUE(At(image, 4, 0, kBlue));
    EXPECT_TRUE(At(image, 2, 0, kBlack));
    EXPECT_TRUE(At(image, 0, 0, kGreen));
    // A disabled mask clips nothing: outside-mask content shows everywhere.
    mask->SetEnabled(false);
    image = Frame();
    EXPECT_TRUE(At(image, 2, 0, kBlue));
}

TEST_F(SpriteMaskTest, AlphaAtOrBelowTheCutoffIsOutside) {
    using MI = Renderer::MaskInteraction;
    mask->sprite = "Test/HalfFaded";  // left half opaque, right half alpha 0.5
    mask->size = {8, 4};
    Masked("Content", 5, {1, 0, 0, 1}, MI::VISIBLE_INSIDE_MASK);
    mask->alphaCutoff = 0.3f;
    Image image = Frame();
    EXPECT_TRUE(At(image, -2, 0, kRed));
    EXPECT_TRUE(At(image, 2, 0, kRed));  // mask alpha is not coverage: what passes shows whole
    mask->alphaCutoff = 0.6f;
    image = Frame();
    EXPECT_TRUE(At(image, -2, 0, kRed));
    EXPECT_TRUE(At(image, 2, 0, kBlack));
}

TEST_F(SpriteMaskTest, ARendererBetweenMaskedOnesKeepsItsPlaceInTheOrder) {
    using MI = Renderer::MaskInteraction;
    // 3 (masked) < 4 (plain, small) < 5 (masked): the plain one must be covered by order 5.
    Masked("Low", 3, {1, 0, 0, 1}, MI::VISIBLE_INSIDE_MASK);
    Sprite("Middle", {0, 0}, {2, 2}, {0, 1, 0, 1}, "Default", 4);
    SpriteRenderer* high = Sprite("High", {0, -1.5f}, {6, 3}, {0, 0, 1, 1}, "Default", 5);
    high->maskInteraction = MI::VISIBLE_INSIDE_MASK;
    Image image = Frame("mask-interleaved");
    EXPECT_TRUE(At(image, 0, 0.5f, kGreen));
    EXPECT_TRUE(At(image, 0, -0.5f, kBlue));
    EXPECT_TRUE(At(image, 0, 2, kRed));
    EXPECT_EQ(world().renderer().lastFrame().maskGroups, 2);
}

// --- canvases and the finished frame ---------------------------------------------------------

TEST_F(OrderTest, CanvasesDrawOverEverythingInHierarchyAndSortingOrder) {
    Sprite("World", {0, 0}, {16, 10}, {1, 0, 0, 1}, "UI", 32000);

    Object* top = world().CreateObject("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Object* under = world().CreateObject("UnderCanvas");  // created later, sorted below
    under->AddComponent<Canvas>()->sortingOrder = 1;
    auto image = [&](Object* canvas, const char* name, Vec2 centre, Vec2 size, Color color) {
        Object* o = world().CreateObject(name, canvas);
        o->SetPosition({centre.x, centre.y, 0});
        auto* img = o->AddComponent<CanvasImage>();
        img->size = size;
        img->color = color;
        return img;
    };
    // Pixels from the bottom-left: the screen's centre is (80, 50).
    CanvasImage* parent = image(top, "Parent", {80, 50}, {40, 40}, {0, 1, 0, 1});
    image(&parent->object(), "Child", {80, 50}, {20, 20}, {0, 0, 1, 1});
    image(under, "Under", {60, 50}, {40, 40}, {1, 1, 1, 1});
    CanvasImage* faded = image(top, "Faded", {140, 20}, {10, 10}, {1, 1, 1, 0.5f});

    Image frame = Frame("canvas");
    EXPECT_TRUE(PixelIs(frame, 80, 50, kBlue));   // the child over its parent
    EXPECT_TRUE(PixelIs(frame, 65, 50, kGreen));  // the top canvas over the under one
    EXPECT_TRUE(PixelIs(frame, 45, 50, kWhite));  // the under canvas over the world
    EXPECT_TRUE(PixelIs(frame, 10, 10, kRed));
    EXPECT_TRUE(PixelIs(frame, 140, 100 - 20, {255, 128, 128, 255}, 4));
    EXPECT_EQ(world().renderer().lastFrame().canvasImages, 4);

    faded->color.a = 0;
    parent->object().SetActive(false);
    frame = Frame();
    EXPECT_TRUE(PixelIs(frame, 70, 50, kWhite));
    EXPECT_TRUE(PixelIs(frame, 90, 50, kRed));
    EXPECT_TRUE(PixelIs(frame, 140, 100 - 20, kRed));
}

TEST_F(OrderTest, ACanvasPictureIsRasterisedAtTheSizeItIsShown) {
    // A 2 x 1 unit picture (opaque left half, half-transparent right half) stretched over
    // 120 x 60 pixels: its halves meet sharply in the middle, as at 60 pixels per unit they should.
    Object* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* o = world().CreateObject("Picture", canvas);
    o->SetPosition({80, 50, 0});
    auto* img = o->AddComponent<CanvasImage>();
    img->sprite = "Test/HalfFaded";
    img->size = {120, 60};
    Image image = Frame("canvas-sprite");
    EXPECT_TRUE(PixelIs(image, 77, 50, kWhite, 6));
    EXPECT_TRUE(PixelIs(image, 83, 50, {128, 128, 128, 255}, 6));
    EXPECT_TRUE(PixelIs(image, 15, 50, kBlack));
}

TEST_F(OrderTest, AFrameThatDoesNotWaitForPicturesDrawsThemOnceTheyAreMade) {
    world().renderer().SetWaitForPictures(false);
    Sprite("Red", {-4, 0}, {2, 2}, {1, 0, 0, 1});
    Object* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* o = world().CreateObject("Picture", canvas);
    o->SetPosition({120, 50, 0});
    auto* img = o->AddComponent<CanvasImage>();
    img->sprite = "Test/Disc";
    img->size = {20, 20};
    img->color = {0, 0, 1, 1};

    // The raster thread may or may not have made them by the first frame; either way what shows
    // is nothing or the picture itself, never a blank rectangle in its place (the disc leaves
    // its box's corners empty).
    Image frame = Frame();
    EXPECT_TRUE(At(frame, -4, 0, kBlack) || At(frame, -4, 0, kRed));
    EXPECT_TRUE(PixelIs(frame, 120, 50, kBlack) || PixelIs(frame, 120, 50, kBlue));
    EXPECT_TRUE(PixelIs(frame, 111, 41, kBlack)) << "a blank rectangle stood in for the disc";
    world().renderer().sprites().WaitForRasters();
    frame = Frame();
    EXPECT_TRUE(At(frame, -4, 0, kRed));
    EXPECT_TRUE(PixelIs(frame, 120, 50, kBlue));

    // Shown larger, it needs another raster: the one it has stands in meanwhile.
    Sprite("Red", {-4, 0}, {2, 2}, {1, 0, 0, 1})->object().SetLocalScale({3, 3, 1});
    frame = Frame();
    EXPECT_TRUE(At(frame, -6, 0, kRed)) << "drawn in the frame it first shows";
}

TEST_F(OrderTest, TheMainCameraGivesTheViewTheBackgroundAndThePostProcessing) {
    camera->backgroundColor = {0, 0, 1, 1};
    camera->object().SetPosition({4, 0, 0});
    Sprite("AtFour", {4, 0}, {2, 2}, {1, 1, 1, 1});
    Object* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* img = world().CreateObject("Image", canvas);
    img->SetPosition({10, 10, 0});
    img->AddComponent<CanvasImage>()->size = {10, 10};

    Image image = Frame();
    EXPECT_TRUE(PixelIs(image, 80, 50, kWhite));  // what the camera looks at is in the middle
    EXPECT_TRUE(PixelIs(image, 20, 50, kBlue));

    auto* post = camera->object().AddComponent<PostProcessing>();
    post->colorizeColor = {1, 0, 0, 0.5f};
    post->vignetteEnabled = true;
    post->vignetteColor = {0, 0, 0, 1};
    image = Frame("post");
    EXPECT_TRUE(PixelIs(image, 80, 50, {255, 128, 128, 255}, 6));
    // The vignette darkens the corners more than the middle.
    EXPECT_LT(Brightness(image.At(2, 2)), Brightness(image.At(30, 50)) - 10);
    // Canvases are drawn over the finished picture, untouched.
    EXPECT_TRUE(PixelIs(image, 10, 100 - 10, kWhite));

    post->SetEnabled(false);
    EXPECT_TRUE(PixelIs(Frame(), 80, 50, kWhite));
}

TEST_F(OrderTest, AfterASceneChangeThePicturesNoLongerDrawnGoOnlyBeyondTheBudget) {
    SpriteLoader& sprites = world().renderer().sprites();
    SpriteRenderer* leaving = Sprite("Leaving", {-4, 0}, {2, 2}, {1, 0, 0, 1}, "Default", 0, "Test/Disc");
    Sprite("Staying", {4, 0}, {2, 2}, {0, 1, 0, 1});
    Frame();
    EXPECT_EQ(sprites.cachedCount(), 2u);
    std::string leavingKey = RenderDevice::TextureKey("Test/Disc", 20, 20);
    EXPECT_TRUE(device->FindTexture(leavingKey));

    // A new scene within the budget: the square stays for a scene that shows it again.
    world().Destroy(&leaving->object());
    world().SetCurrentSceneId(world().currentSceneId() + 1);
    EXPECT_TRUE(At(Frame(), 4, 0, kGreen));
    EXPECT_EQ(sprites.cachedCount(), 2u);
    EXPECT_TRUE(device->FindTexture(leavingKey));

    // Beyond the budget it goes, with its texture; the disc is drawn on.
    sprites.SetBudget(20 * 20 * 4 - 1);
    world().SetCurrentSceneId(world().currentSceneId() + 1);
    Image image = Frame();
    EXPECT_TRUE(At(image, 4, 0, kGreen));
    EXPECT_EQ(sprites.cachedCount(), 1u);
    EXPECT_FALSE(device->FindTexture(leavingKey));
    // A picture needed again is made again.
    Sprite("Back", {-4, 0}, {2, 2}, {1, 0, 0, 1}, "Default", 0, "Test/Disc");
    EXPECT_TRUE(At(Frame(), -4, 0, kRed));
    // So is one whose texture a new device lacks: its pixels were let go.
    auto other = std::make_unique<OffscreenDevice>(160, 100, deviceLog.log);
    world().renderer().SetDevice(other.get());
    world().renderer().Draw();
    EXPECT_TRUE(At(other->ReadPixels(), 4, 0, kGreen));
    world().renderer().SetDevice(device.get());
}

TEST_F(OrderTest, WithoutADeviceNothingIsDrawnAndTheScreenSizeFollowsTheDevice) {
    EXPECT_EQ(world().screenWidth(), 160);
    EXPECT_EQ(world().screenHeight(), 100);
    Sprite("S", {0, 0}, {2, 2}, {1, 0, 0, 1});
    world().renderer().SetDevice(nullptr);
    tw->Frames(1);
    EXPECT_EQ(world().renderer().lastFrame().renderers, 0);

    OffscreenDevice other(320, 200, deviceLog.log);
    world().renderer().SetDevice(&other);
    EXPECT_EQ(world().screenWidth(), 320);
    tw->Frames(1);
    // Twice the pixels, the same view: 20 pixels per unit.
    Image image = other.ReadPixels();
    EXPECT_TRUE(PixelIs(image, 160 + 15, 100, kRed));
    EXPECT_TRUE(PixelIs(image, 160 + 25, 100, kBlack));
    EXPECT_NEAR(world().renderer().pixelsPerUnit(), 20, 1e-3);
    world().renderer().SetDevice(nullptr);
}

}  // namespace
}  // namespace engine::test
