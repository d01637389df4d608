// Sprite resources by path: SVG or shape JSON, sized in world units, rasterised at a density.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/backend/OffscreenDevice.h"

#include <thread>

namespace engine {
namespace {

// The fixture is built afresh for every test, so cache counts, raster counts and captured errors
// start at zero each time.
class SpriteLoaderTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::CapturedLog captured;
    // Declared last because it is built from the folder's path and the captured log: members are
    // initialised in the order they are declared and destroyed in reverse.
    SpriteLoader loader{folder.path().string(), captured.log};
};

TEST_F(SpriteLoaderTest, SvgSizeComesFromItsIntrinsicSizeOrItsOwnAttributes) {
    folder.File(
        "Icons/Plain.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100"/></svg>)");
    folder.File("Icons/Sized.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"
        data-size="3, 1.5" data-pivot="0.5 0"><rect width="200" height="100"/></svg>)");

    // 200 x 100 SVG pixels at 100 per unit make 2 x 1 units, and at 64 pixels per unit that is a
    // 128 x 64 image. With no pivot given, the centre is used.
    auto plain = loader.Load("Icons/Plain", 64);
    EXPECT_EQ(plain->size, Vec2(2, 1));  // 100 SVG pixels per unit
    EXPECT_EQ(plain->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(plain->image.width(), 128);
    EXPECT_EQ(plain->image.height(), 64);
    EXPECT_EQ(plain->textureKey, "Icons/Plain@128x64");
    EXPECT_FALSE(plain->placeholder);

    // Here data-size wins over width and height: 3 x 1.5 units at density 10 give 30 x 15 pixels,
    // where the intrinsic size would have given 20 x 10.
    auto sized = loader.Load("Icons/Sized", 10);
    EXPECT_EQ(sized->size, Vec2(3, 1.5f));
    EXPECT_EQ(sized->pivot, Vec2(0.5f, 0));
    EXPECT_EQ(sized->image.width(), 30);
    EXPECT_EQ(sized->image.height(), 15);
    // The rectangle is laid out around the pivot, which sits at the origin: x starts at -0.5 * 3 =
    // -1.5, and y at 0 because the pivot is on the bottom edge.
    Rect local = sized->LocalRect();
    EXPECT_FLOAT_EQ(local.x, -1.5f);
    EXPECT_FLOAT_EQ(local.y, 0);
    EXPECT_EQ(captured.ErrorCount(), 0);
}

TEST_F(SpriteLoaderTest, JsonShapesLoadWhenThereIsNoSvg) {
    folder.File("Shapes/Ball.json", R"({"size": [0.5, 0.5], "type": "ellipse", "fill": "#ff0000"})");
    // Half a unit at 100 pixels per unit is 50 pixels, so (25, 25) is the ellipse's middle and (1,
    // 1) lies in the corner it leaves transparent.
    auto ball = loader.Load("Shapes/Ball", 100);
    EXPECT_FALSE(ball->placeholder);
    EXPECT_EQ(ball->image.width(), 50);
    EXPECT_TRUE(test::PixelIs(ball->image, 25, 25, {255, 0, 0, 255}));
    EXPECT_EQ(ball->image.At(1, 1).a, 0);
}

TEST_F(SpriteLoaderTest, CachesByPathAndDensity) {
    folder.File("Shapes/Box.json", R"({"type": "ellipse"})");
    // The shape gives no size, and the 100 pixels at density 100 below show that it then counts as
    // one unit wide.
    auto a = loader.Load("Shapes/Box", 50);
    // Pointers are compared here, not contents: the second load must hand back the very same
    // sprite.
    EXPECT_EQ(loader.Load("Shapes/Box", 50), a);
    auto b = loader.Load("Shapes/Box", 100);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->image.width(), 100);
    EXPECT_NE(a->textureKey, b->textureKey);
    EXPECT_EQ(loader.cachedCount(), 2u);
}

TEST_F(SpriteLoaderTest, MissingOrBrokenArtIsReportedOnceAndDrawsAsPlaceholder) {
    folder.File("Broken/Bad.svg", "<svg");
    folder.File("Broken/Bad2.json", "{ nope");
    // Three ways to fail: no file at all, an SVG that does not parse and a JSON that does not
    // parse.
    for (const char* path : {"Nowhere/Nothing", "Broken/Bad", "Broken/Bad2"}) {
        // Emptied for each path, so the single error counted below covers both loads of this path
        // and nothing from the one before.
        captured.lines.clear();
        auto sprite = loader.Load(path, 64);
        auto again = loader.Load(path, 64);
        EXPECT_EQ(again, sprite);
        EXPECT_EQ(captured.ErrorCount(), 1) << path;
        EXPECT_TRUE(captured.Has(path)) << path;
        EXPECT_TRUE(sprite->placeholder);
        // The placeholder has a size of its own, one unit square, so code that lays out by size
        // still gets something usable.
        EXPECT_EQ(sprite->size, Vec2(1, 1));
        EXPECT_TRUE(test::PixelIs(sprite->image, 0, 0, {255, 0, 255, 255}));
    }
}

TEST_F(SpriteLoaderTest, MeasuringGivesSizeAndPivotAndReportsOncePerPathWhateverTheDensity) {
    folder.File("Icons/Tall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="300"
        data-pivot="0.5 0"><rect width="100" height="300"/></svg>)");
    const auto& tall = loader.Measure("Icons/Tall");
    EXPECT_EQ(tall.size, Vec2(1, 3));
    EXPECT_EQ(tall.pivot, Vec2(0.5f, 0));
    EXPECT_FALSE(tall.placeholder);
    EXPECT_EQ(loader.cachedCount(), 0u);  // nothing rasterised

    // Measuring reports the missing file, and the two loads that follow add nothing, although each
    // asks for a density not seen before. The report belongs to the path, not to the path and
    // density together.
    const auto& missing = loader.Measure("Icons/Gone");
    EXPECT_TRUE(missing.placeholder);
    EXPECT_EQ(missing.size, Vec2(1, 1));
    loader.Load("Icons/Gone", 20);
    loader.Load("Icons/Gone", 80);
    EXPECT_EQ(captured.ErrorCount(), 1);
}

TEST_F(SpriteLoaderTest, PathsCannotLeaveTheResourcesFolder) {
    // A file just outside the resources folder must not be reachable by a crafted path.
    test::TempFolder outside;
    outside.File("Secret.json", R"({"type": "rectangle"})");
    // With both temporary folders under one parent, this climbs out of the resources folder and
    // names a file that does exist, so a placeholder here means the path was refused and not
    // merely that nothing was found.
    std::string escape = "../" + outside.path().filename().string() + "/Secret";
    // In turn: climbing out, an absolute path, an empty segment, a backslash, a dot segment and an
    // empty path. A refused path behaves like missing art in Load, with one error and a
    // placeholder.
    for (std::string path : {escape, std::string("/etc/passwd"), std::string("A//B"), std::string("A\\B"),
                             std::string("./A"), std::string("")}) {
        EXPECT_FALSE(SpriteLoader::IsResourcePath(path)) << path;
        captured.lines.clear();
        auto sprite = loader.Load(path, 10);
        EXPECT_TRUE(sprite->placeholder) << path;
        EXPECT_EQ(captured.ErrorCount(), 1) << path;
    }
    EXPECT_TRUE(SpriteLoader::IsResourcePath("MoodIcons/HeartIcon"));
    EXPECT_TRUE(SpriteLoader::IsResourcePath("Top"));
}

TEST_F(SpriteLoaderTest, HugeSpritesAreDrawnAtALowerDensity) {
    folder.File("Shapes/Sky.json", R"({"size": [500, 10], "type": "ellipse"})");
    // 500 units at density 100 would need 50000 pixels. The longer side is cut to MaxSide and
    // pixelsPerUnit drops to match, while the size in units stays, so the sprite still covers the
    // same area of the world.
    auto sky = loader.Load("Shapes/Sky", 100);
    EXPECT_EQ(sky->image.width(), SpriteLoader::MaxSide);
    EXPECT_NEAR(sky->pixelsPerUnit, SpriteLoader::MaxSide / 500.0f, 0.01f);
    EXPECT_EQ(sky->size, Vec2(500, 10));
}

TEST_F(SpriteLoaderTest, EachFileIsReadOnceAndEachDensityRasterisedOnce) {
    folder.File("Shapes/Box.json", R"({"type": "ellipse"})");
    auto a = loader.Load("Shapes/Box", 50);
    loader.Load("Shapes/Box", 50);
    EXPECT_EQ(loader.rasterisedCount(), 1);
    // The parsed file is kept: a new density needs no reading.
    std::filesystem::remove(folder.path() / "Shapes/Box.json");
    // With the file gone, only the kept parse can supply this density; a second read would end in
    // a placeholder.
    auto b = loader.Load("Shapes/Box", 80);
    EXPECT_FALSE(b->placeholder);
    EXPECT_EQ(b->image.width(), 80);
    EXPECT_EQ(loader.rasterisedCount(), 2);
    // Four bytes a pixel: 10000 for the 50 pixel square and 25600 for the 80 pixel one.
    EXPECT_EQ(loader.cachedBytes(), size_t{50 * 50 * 4 + 80 * 80 * 4});
}

TEST_F(SpriteLoaderTest, ALoaderThreadPreparesWhatTheMainThreadThenTakes) {
    folder.File("Shapes/Ball.json", R"({"size": [0.5, 0.5], "type": "ellipse", "fill": "#ff0000"})");
    std::shared_ptr<Sprite> ball, missing;
    std::thread loaderThread([&] {
        ball = loader.Prepare("Shapes/Ball", 100);
        missing = loader.Prepare("Shapes/Gone", 100);
    });
    // The join orders the thread's writes to ball and missing before the reads below.
    loaderThread.join();
    ASSERT_TRUE(ball);
    // Prepare gives null for missing art and logs nothing. The error and the placeholder come only
    // with the Load at the end.
    EXPECT_FALSE(missing);
    EXPECT_EQ(captured.ErrorCount(), 0) << "the main thread says what is wrong";
    EXPECT_EQ(loader.cachedCount(), 0u);
    // Prepare leaves the cache alone, so the sprite has to be adopted before Load can find it.
    // Load then returns that same object, and the raster count stays at the one made on the
    // thread.
    loader.Adopt(ball);
    EXPECT_EQ(loader.Load("Shapes/Ball", 100).get(), ball.get());
    EXPECT_EQ(loader.rasterisedCount(), 1);
    EXPECT_FALSE(loader.Prepare("Shapes/Ball", 100)) << "already cached";
    EXPECT_TRUE(loader.Load("Shapes/Gone", 100)->placeholder);
    EXPECT_EQ(captured.ErrorCount(), 1);
}

TEST_F(SpriteLoaderTest, ReadingAheadOnAThreadKeepsTheFileAndLeavesTheReportsToTheMainThread) {
    folder.File("Icons/Wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100"
        data-pivot="0.5 0"><rect width="300" height="100"/></svg>)");
    folder.File("Icons/Bad.svg", "<svg");
    folder.File("Icons/BadPivot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"
        data-pivot="left"><rect width="100" height="100"/></svg>)");
    // One good file, one that does not parse, one whose pivot is not a pair of numbers and one
    // that does not exist.
    std::thread reader([&] {
        for (const char* path : {"Icons/Wide", "Icons/Bad", "Icons/BadPivot", "Icons/Gone"}) loader.ReadAhead(path);
    });
    reader.join();
    EXPECT_EQ(captured.ErrorCount(), 0);
    EXPECT_EQ(loader.cachedCount(), 0u) << "read, not rasterised";
    // What was read is kept: measuring it reads nothing again.
    std::filesystem::remove(folder.path() / "Icons/Wide.svg");
    // 300 x 100 SVG pixels give 3 x 1 units, taken from what the thread read, as the file is no
    // longer on disk.
    EXPECT_EQ(loader.Measure("Icons/Wide").size, Vec2(3, 1));
    EXPECT_EQ(loader.Measure("Icons/Wide").pivot, Vec2(0.5f, 0));
    for (const char* path : {"Icons/Bad", "Icons/BadPivot", "Icons/Gone"}) {
        captured.lines.clear();
        // The first call on the main thread brings out the error found while reading ahead, and
        // the Load after it must not repeat it.
        loader.Measure(path);
        loader.Load(path, 50);
        EXPECT_EQ(captured.ErrorCount(), 1) << path;
    }
}

TEST_F(SpriteLoaderTest, ARequestMakesWhatIsNotCachedOnTheRasterThreadWhileTheNearestDensityStandsIn) {
    folder.File("Shapes/Box.json", R"({"type": "ellipse"})");
    // Starts as true so that the check after the first request proves Request wrote false into it.
    bool exact = true;
    EXPECT_FALSE(loader.Request("Shapes/Box", 10, exact)) << "nothing to stand in yet";
    EXPECT_FALSE(exact);
    EXPECT_FALSE(loader.Request("Shapes/Box", 10, exact)) << "asked once, made once";
    // Blocks until the raster thread has made what was asked for, after which the same request
    // returns the exact sprite.
    loader.WaitForRasters();
    EXPECT_EQ(loader.pendingRasters(), 0u);
    auto ten = loader.Request("Shapes/Box", 10, exact);
    ASSERT_TRUE(ten);
    EXPECT_TRUE(exact);
    EXPECT_EQ(ten->pixelWidth, 10);
    EXPECT_EQ(loader.Load("Shapes/Box", 10), ten);

    // Load rasterises on the spot, so densities 10 and 40 are both cached before the cases start.
    auto forty = loader.Load("Shapes/Box", 40);
    struct Case {
        float density;
        float standIn;  // the density of what is drawn meanwhile
    };
    // The nearest larger raster; above them all, the largest.
    for (Case c : {Case{20, 40}, Case{80, 40}, Case{5, 10}}) {
        // Each pass leaves its own density in the cache, so the order of the cases matters. For 20
        // the nearest larger of 10 and 40 is 40; for 80 nothing is larger, so the largest, 40,
        // stands in; for 5 the nearest larger of 10, 20, 40 and 80 is 10.
        auto got = loader.Request("Shapes/Box", c.density, exact);
        ASSERT_TRUE(got) << c.density;
        EXPECT_FALSE(exact) << c.density;
        EXPECT_EQ(got->pixelsPerUnitAsked, c.standIn) << c.density;
        loader.WaitForRasters();
        EXPECT_EQ(loader.Request("Shapes/Box", c.density, exact)->pixelsPerUnitAsked, c.density);
        EXPECT_TRUE(exact);
    }
    // Densities 10, 40, 20, 80 and 5, once each; the repeated requests made nothing more.
    EXPECT_EQ(loader.rasterisedCount(), 5);

    // Missing art is said once, by the main thread, and its placeholder is given from then on.
    EXPECT_FALSE(loader.Request("Shapes/Gone", 10, exact));
    loader.WaitForRasters();
    EXPECT_EQ(captured.ErrorCount(), 0);
    // The placeholder counts as exact, since no better picture is on its way.
    auto gone = loader.Request("Shapes/Gone", 10, exact);
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->placeholder);
    EXPECT_TRUE(exact);
    EXPECT_EQ(captured.ErrorCount(), 1);
}

TEST_F(SpriteLoaderTest, APictureOfOneColourAllOverIsRasterisedAtAFewPixelsWhateverItsSize) {
    folder.File("Shapes/Veil.json", R"({"size": [120, 80], "type": "rectangle", "fill": "#10203a99"})");
    folder.File("Shapes/Framed.json", R"({"size": [120, 80], "type": "rectangle", "outline": "#000000"})");
    folder.File("Shapes/Inset.json", R"({"size": [120, 80], "type": "rectangle", "rect": [1, 1, 118, 78]})");
    // In full this would be 2400 x 1600 pixels. One colour stretches without loss, so a few pixels
    // do, and the size in units is unaffected.
    auto veil = loader.Load("Shapes/Veil", 20);
    EXPECT_EQ(veil->size, Vec2(120, 80));
    EXPECT_LE(veil->pixelWidth, 4);
    EXPECT_LE(veil->pixelHeight, 4);
    EXPECT_TRUE(test::PixelIs(veil->image, 1, 1, {0x10, 0x20, 0x3a, 0x99}, 2));
    EXPECT_TRUE(test::PixelIs(veil->image, veil->pixelWidth - 1, veil->pixelHeight - 1, {0x10, 0x20, 0x3a, 0x99}, 2));
    // An edge or a margin is not the same all over.
    EXPECT_EQ(loader.Load("Shapes/Framed", 20)->pixelWidth, 2400);
    // The rect leaves one unit free on every side, so the picture keeps all of its 120 * 20 = 2400
    // pixels across.
    EXPECT_EQ(loader.Load("Shapes/Inset", 20)->pixelWidth, 2400);
}

TEST_F(SpriteLoaderTest, AGradientRunningStraightUpOrAcrossKeepsItsPixelsOnlyAlongItsRun) {
    // A sky: bottom to top, so every row is one colour and a few columns do.
    folder.File("Shapes/Sky.json", R"({"size": [120, 40], "shapes": [{"type": "rectangle",
        "gradient": {"from": [60, 0], "to": [60, 40], "colors": ["#000000", "#ffffff"]}}]})");
    folder.File("Shapes/Across.json", R"({"size": [120, 40], "shapes": [{"type": "rectangle",
        "gradient": {"from": [0, 20], "to": [120, 20], "colors": ["#000000", "#ffffff"]}}]})");
    folder.File("Shapes/Slant.json", R"({"size": [120, 40], "shapes": [{"type": "rectangle",
        "gradient": {"from": [0, 0], "to": [120, 40], "colors": ["#000000", "#ffffff"]}}]})");
    folder.File("Shapes/Glow.json", R"({"size": [120, 40], "shapes": [{"type": "rectangle",
        "gradient": {"type": "radial", "colors": ["#000000", "#ffffff"]}}]})");
    // The rows are kept, 40 units * 10 = 400 of them, and only the columns shrink. The gradient's
    // y runs upwards while image rows count downwards, so black at y 0 lands in the last row and
    // white at y 40 in row 0.
    auto sky = loader.Load("Shapes/Sky", 10);
    EXPECT_LE(sky->pixelWidth, 4);
    EXPECT_EQ(sky->pixelHeight, 400);
    // Still the gradient: dark at the bottom row (the image's last), light at the top.
    EXPECT_LT(sky->image.At(0, sky->pixelHeight - 1).r, 10);
    EXPECT_GT(sky->image.At(sky->pixelWidth - 1, 0).r, 245);
    auto across = loader.Load("Shapes/Across", 10);
    EXPECT_EQ(across->pixelWidth, 1200);
    EXPECT_LE(across->pixelHeight, 4);
    EXPECT_LT(across->image.At(0, 0).r, 10);
    EXPECT_GT(across->image.At(across->pixelWidth - 1, across->pixelHeight - 1).r, 245);
    // A slanted or a radial gradient varies along both axes, so neither side can shrink and the
    // full 1200 x 400 pixels remain.
    for (const char* changesBothWays : {"Shapes/Slant", "Shapes/Glow"}) {
        auto s = loader.Load(changesBothWays, 10);
        EXPECT_EQ(s->pixelWidth, 1200) << changesBothWays;
        EXPECT_EQ(s->pixelHeight, 400) << changesBothWays;
    }
}

TEST_F(SpriteLoaderTest, OnADeviceThePixelsAreHeldThereOnly) {
    folder.File("Shapes/Ball.json", R"({"size": [0.5, 0.5], "type": "ellipse", "fill": "#ff0000"})");
    auto ball = loader.Load("Shapes/Ball", 100);
    // Two devices, because a texture held by one is of no use to the other.
    OffscreenDevice first(64, 64, captured.log), second(64, 64, captured.log);
    // The upload empties the sprite's own image, so from here on the pixels exist only on the
    // first device.
    TextureId t = loader.Upload(*ball, first);
    ASSERT_TRUE(t);
    EXPECT_TRUE(ball->image.empty());
    // Asking the same device again returns the texture it already has, which needs no pixels.
    EXPECT_EQ(loader.Upload(*ball, first), t);
    // A device without it has it rasterised again, at the same size.
    TextureId again = loader.Upload(*ball, second);
    ASSERT_TRUE(again);
    int w = 0, h = 0;
    second.TextureSize(again, w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 50);
    // One raster for the load and one for the second device, whose upload found the image already
    // emptied.
    EXPECT_EQ(loader.rasterisedCount(), 2);
}

TEST_F(SpriteLoaderTest, TrimmingLetsGoOfUnheldPicturesBeyondTheBudgetLargestThenOldestFirst) {
    folder.File("Shapes/Box.json", R"({"type": "ellipse"})");
    const size_t oneBox = 10 * 10 * 4;
    auto held = loader.Load("Shapes/Box", 10);
    // The results of these two loads are dropped at once, so only the cache holds them; the first
    // sprite stays held through its variable.
    loader.Load("Shapes/Box", 10.5f);  // older
    loader.Load("Shapes/Box", 11);     // newer
    // The budget is 400 + 200 = 600 bytes. An 11 x 11 picture takes 484, so one unheld picture
    // fits and two do not. The held one is not counted.
    loader.SetBudget(oneBox + 200);  // for what no one holds: one of the two
    std::vector<std::string> keys;
    EXPECT_EQ(loader.Trim(keys), 1u);
    EXPECT_EQ(loader.cachedCount(), 2u);
    EXPECT_EQ(loader.Load("Shapes/Box", 11)->pixelsPerUnitAsked, 11) << "the newer stays";
    // Still three, so the load just above came from the cache. Its result was not kept either,
    // which leaves the picture free to be released below.
    EXPECT_EQ(loader.rasterisedCount(), 3);
    keys.clear();
    // Unlike Trim, this drops an unheld picture even though it fits the budget.
    EXPECT_EQ(loader.ReleaseUnused(keys), 1u);
    EXPECT_EQ(loader.cachedCount(), 1u) << "the held one stays whatever the budget";
    EXPECT_EQ(loader.Load("Shapes/Box", 10), held);
}

}  // namespace
}  // namespace engine
