// Meshes and lines drawing where they should, renderer bounds in world space, and the camera's
// conversions between screen, viewport and world.
#include <cmath>

#include "RenderWorldFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteBinding.h"
#include "engine/render/SpriteMask.h"

namespace engine::test {
namespace {

using PrimitivesTest = RenderWorldTest;

TEST_F(PrimitivesTest, AMeshDrawsItsTrianglesInItsObjectsPlaceAndFollowsChangesEveryFrame) {
    Object* o = world().CreateObject("Mesh");
    o->SetPosition({-2, 0, 0});
    auto* filter = o->AddComponent<MeshFilter>();
    auto* mesh = o->AddComponent<MeshRenderer>();
    // A right triangle with its right angle at the object's origin, red there and green and blue
    // at the other corners.
    filter->vertices = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    filter->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    filter->triangles = {0, 1, 2};
    Image image = Frame("mesh");
    EXPECT_TRUE(At(image, -1.8f, 0.2f, kRed, 40));
    EXPECT_TRUE(At(image, 1.6f, 0.2f, kGreen, 40));
    EXPECT_TRUE(At(image, -1.8f, 3.6f, kBlue, 40));
    EXPECT_TRUE(At(image, 0.5f, 2.5f, kBlack));  // past the long edge
    EXPECT_TRUE(At(image, -2.5f, 1, kBlack));

    // The vertices change; the next frame draws the new shape. The tint multiplies.
    filter->vertices = {{0, 0, 0}, {2, 0, 0}, {2, -3, 0}, {0, -3, 0}};
    filter->colors.clear();
    filter->triangles = {0, 1, 2, 0, 2, 3};
    mesh->color = {0, 1, 0, 1};
    image = Frame();
    EXPECT_TRUE(At(image, -1, -1.5f, kGreen));
    EXPECT_TRUE(At(image, -1, 1, kBlack));
    EXPECT_EQ(mesh->bounds().min(), Vec3(-2, -3, 0));
    EXPECT_EQ(mesh->bounds().max(), Vec3(0, 0, 0));

    // A bad index is reported once and the mesh is skipped, not read out of bounds.
    filter->triangles = {0, 1, 7};
    image = Frame();
    tw->Frames(2);
    EXPECT_TRUE(At(image, -1, -1.5f, kBlack));
    EXPECT_EQ(tw->ErrorLines().size(), 1u);
}

TEST_F(PrimitivesTest, ALineRunsThroughItsPointsWithItsWidthsAndColours) {
    Object* o = world().CreateObject("Line");
    o->SetPosition({0, 2, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->positions = {{-6, 0, 0}, {6, 0, 0}};
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    line->startWidth = 2;
    line->endWidth = 0.6f;
    Image image = Frame("line");
    // World space: the object's place does not move the points.
    EXPECT_TRUE(At(image, -5.5f, 0, kRed, 30));
    EXPECT_TRUE(At(image, 5.5f, 0, kBlue, 30));
    EXPECT_TRUE(At(image, -5.5f, 0.8f, kRed, 40));  // inside the wide start
    EXPECT_TRUE(At(image, 5.5f, 0.8f, kBlack));     // outside the narrow end
    EXPECT_TRUE(At(image, -7, 0, kBlack));
    Bounds b = line->bounds();
    EXPECT_NEAR(b.min().x, -7, 1e-4);
    EXPECT_NEAR(b.max().y, 1, 1e-4);

    // In local space the points move, turn and scale with the object.
    line->useWorldSpace = false;
    line->loop = true;
    line->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    line->startWidth = line->endWidth = 0.4f;
    line->startColor = line->endColor = {1, 1, 1, 1};
    o->SetLocalScale({2, 2, 1});
    image = Frame("line-local");
    EXPECT_TRUE(At(image, 2, 2, kWhite));   // right side, at the object's height
    EXPECT_TRUE(At(image, -2, 2, kWhite));  // the closing side of the loop
    EXPECT_TRUE(At(image, 0, 4, kWhite));
    EXPECT_TRUE(At(image, 0, 2, kBlack));  // the middle stays empty
    EXPECT_NEAR(line->bounds().max().x, 2.2f, 1e-4);
}

TEST_F(PrimitivesTest, BoundsAreWorldBoxesOfWhatIsDrawn) {
    // A 3 x 1 picture whose own pivot is the middle of its bottom edge; bounds know it before it
    // is ever drawn.
    SpriteRenderer* wide = Sprite("Wide", {1, 1}, {0, 0}, {1, 1, 1, 1}, "Default", 0, "Test/Wide");
    EXPECT_EQ(wide->naturalSize(), Vec2(3, 1));
    Bounds b = wide->bounds();
    EXPECT_EQ(b.min(), Vec3(-0.5f, 1, 0));
    EXPECT_EQ(b.max(), Vec3(2.5f, 2, 0));
    Image image = Frame();
    EXPECT_TRUE(At(image, 2.2f, 1.5f, kGreen));
    EXPECT_TRUE(At(image, 1, 0.7f, kBlack));  // nothing below the pivot

    // Scale and rotation of the object and its parent; a set pivot and size.
    Object* parent = world().CreateObject("Parent");
    parent->SetPosition({2, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    wide->object().SetParent(parent, false);
    wide->object().SetLocalPosition({0, 0, 0});
    wide->object().SetLocalRotation(90);
    wide->pivot = Vec2{0, 0};
    wide->size = {2, 1};
    b = wide->bounds();
    EXPECT_NEAR(b.min().x, 0, 1e-4);
    EXPECT_NEAR(b.max().x, 2, 1e-4);
    EXPECT_NEAR(b.min().y, 0, 1e-4);
    EXPECT_NEAR(b.max().y, 4, 1e-4);
    image = Frame("bounds");
    EXPECT_TRUE(At(image, 1, 3.5f, kGreen));
    EXPECT_TRUE(At(image, 1, -0.5f, kBlack));

    // Empty sprite: a point at the object.
    SpriteRenderer* none = Sprite("None", {3, -2}, {0, 0}, {1, 1, 1, 1}, "Default", 0, "");
    EXPECT_EQ(none->bounds().center, Vec3(3, -2, 0));
    EXPECT_EQ(none->bounds().size, Vec3(0, 0, 0));

    // A mask has bounds like a sprite.
    auto* mask = world().CreateObject("Mask")->AddComponent<SpriteMask>();
    mask->sprite = "Test/Disc";
    mask->size = {2, 4};
    EXPECT_EQ(mask->bounds().max(), Vec3(1, 2, 0));
}

TEST_F(PrimitivesTest, CameraConversionsRoundTrip) {
    camera->object().SetPosition({3, -1, -10});
    camera->orthographicSize = 4;
    EXPECT_FLOAT_EQ(camera->aspect(), 1.6f);
    EXPECT_FLOAT_EQ(camera->halfWidth(), 6.4f);
    // Known points: the screen's corners and middle.
    Vec3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bottomLeft.x, 3 - 6.4f, 1e-4);
    EXPECT_NEAR(bottomLeft.y, -5, 1e-4);
    Vec3 middle = camera->ViewportToWorldPoint({0.5f, 0.5f, 0});
    EXPECT_NEAR(middle.x, 3, 1e-4);
    EXPECT_NEAR(middle.y, -1, 1e-4);
    Rect visible = camera->visibleRect();
    EXPECT_NEAR(visible.width, 12.8f, 1e-4);
    EXPECT_NEAR(visible.y, -5, 1e-4);

    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{3, -1, 0}, Vec3{-7.5f, 4.25f, 0}, Vec3{100, -50, 0}}) {
        Vec3 screen = camera->WorldToScreenPoint(world);
        Vec3 viewport = camera->WorldToViewportPoint(world);
        Vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
        Vec3 fromViewport = camera->ViewportToWorldPoint(viewport);
        EXPECT_NEAR(fromViewport.x, world.x, 1e-3);
        EXPECT_NEAR(fromViewport.y, world.y, 1e-3);
        Vec3 viaScreen = camera->ScreenToViewportPoint(screen);
        EXPECT_NEAR(viaScreen.x, viewport.x, 1e-5);
        EXPECT_NEAR(viaScreen.y, viewport.y, 1e-5);
        Vec3 screenAgain = camera->ViewportToScreenPoint(viewport);
        EXPECT_NEAR(screenAgain.x, screen.x, 1e-3);
    }

    // The conversions agree with where things are drawn.
    camera->orthographicSize = 5;
    camera->object().SetPosition({0, 0, 0});
    Sprite("Dot", {-3, 2}, {0.4f, 0.4f}, {1, 0, 0, 1});
    Image image = Frame();
    Vec3 s = camera->WorldToScreenPoint({-3, 2, 0});
    EXPECT_TRUE(PixelIs(image, static_cast<int>(s.x), static_cast<int>(image.height() - s.y), kRed));
}

TEST_F(PrimitivesTest, TheMainCameraIsTheFirstActiveOneTaggedSo) {
    EXPECT_EQ(Camera::main(world()), camera);
    Object* other = world().CreateObject("Other");
    auto* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world()), camera);  // not tagged
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(world()), camera);  // tagged, but created later
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(world()), second);
    camera->SetEnabled(true);
    camera->object().SetActive(false);
    EXPECT_EQ(Camera::main(world()), second);
    world().Destroy(other);
    tw->Frames(1);
    EXPECT_EQ(Camera::main(world()), nullptr);
    camera->object().SetActive(true);
    EXPECT_EQ(Camera::main(world()), camera);
}

}  // namespace
}  // namespace engine::test

TEST(SpriteDensity, StepsUpToTheNextQuarterOctaveKeepingAStepItSitsOn) {
    // The quarter octave at or above each value, as log2 and exp2 would give it.
    auto byLogs = [](float v) { return std::exp2(std::ceil(std::log2(v) * 4.0f - 1e-3f) / 4.0f); };
    for (float v : {0.01f, 0.3f, 0.5f, 0.7071f, 1.0f, 1.0001f, 1.001f, 1.01f, 1.1892f, 1.19f, 1.4142136f, 1.5f,
                    1.6818f, 1.7f, 1.99f, 2.0f, 2.0003f, 3.0f, 7.9f, 8.0f, 100.0f, 3000.0f})
        EXPECT_NEAR(engine::StepUp(v), byLogs(v), 1e-5f * byLogs(v)) << v;
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) EXPECT_EQ(engine::StepUp(bad), 1.0f) << bad;
    EXPECT_EQ(engine::SteppedDensity(80, 0.5f), 80) << "never below the screen's density";
    EXPECT_EQ(engine::SteppedDensity(80, 20), 640) << "at most eight times it";
}
