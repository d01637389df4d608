// Drawing posed skeletons and particles offscreen, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestWorld.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backend/OffscreenDevice.h"

namespace engine {
namespace {

using testing_support::TestWorld;
using testing_support::WriteFile;

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

::testing::AssertionResult PixelNear(const Image& image, int x, int y, Color32 want, int tolerance = 8) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return ::testing::AssertionFailure() << x << "," << y << " is outside the frame";
    Color32 c = image.At(x, y);
    if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
        std::abs(c.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << x << "," << y << " is (" << int(c.r) << "," << int(c.g) << "," << int(c.b)
           << "), expected (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

// GROVE_RENDER_DUMP=folder keeps the frames for looking at.
void Dump(const Image& image, const std::string& name, Log& log) {
    const char* dir = std::getenv("GROVE_RENDER_DUMP");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    SavePng(image, std::string(dir) + "/" + name + ".png", log);
}

// A World drawn offscreen: 200 x 200 pixels, a main camera of size 5 at the origin (20 pixels per
// unit), flat test sprites.
class AnimDrawTest : public ::testing::Test {
protected:
    std::filesystem::path content = testing_support::MakeTempDir("grove-anim-draw");
    std::unique_ptr<TestWorld> tw;
    std::unique_ptr<OffscreenDevice> device;

    void SetUp() override {
        WriteFile(content / "project.json", R"({"sortingLayers": ["Default", "Front"], "scenes": [],
                                                "screen": {"width": 200, "height": 200, "cameraSize": 5}})");
        WriteFile(content / "resources/Test/Red.json",
                  R"({"shapes": [{"type": "rectangle", "fill": "#ff0000"}]})");
        WriteFile(content / "resources/Test/Blue.json",
                  R"({"shapes": [{"type": "rectangle", "fill": "#0000ff"}]})");
        WriteFile(content / "resources/Skeletons/Arm.json", R"({
            "parts": [
                {"name": "body", "position": [-1, 0], "size": [2, 1], "pivot": [0, 0.5], "picture": "Test/Red"},
                {"name": "arm", "parent": "body", "position": [2, 0], "size": [2, 0.5], "pivot": [0, 0.5],
                 "picture": "Test/Blue"}
            ],
            "animations": {"raise": {"duration": 1, "parts": {"arm": {"rotation": [{"time": 0, "value": 0},
                                                                                   {"time": 1, "value": 180}]}}}}
        })");
        tw = std::make_unique<TestWorld>(testing_support::TestWorldOptions{.contentDir = content});
        device = std::make_unique<OffscreenDevice>(200, 200, (*tw)->log());
        ASSERT_TRUE(device->ok());
        (*tw)->renderer().SetDevice(device.get());
        Object* cam = (*tw)->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        (*tw)->renderer().SetDevice(nullptr);
        device.reset();
        tw.reset();
        std::filesystem::remove_all(content);
    }

    static int Px(float x) { return static_cast<int>(100 + 20 * x); }
    static int Py(float y) { return static_cast<int>(100 - 20 * y); }

    Image Frame(const char* dumpName) {
        tw->Frames(1);
        Image image = device->ReadPixels();
        Dump(image, dumpName, (*tw)->log());
        return image;
    }
};

TEST_F(AnimDrawTest, PosedSkeletonAndParticlesDrawWhereExpected) {
    Object* o = (*tw)->CreateObject("Arm");
    o->SetPosition({0, 1, 0});
    auto* anim = o->AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(anim->SetSkeleton("Skeletons/Arm"));
    anim->SetAnimation(0, "raise", false);
    anim->Advance(0.5f);  // the arm turned up a quarter
    anim->timeScale = 0;  // and held there through the frame

    Object* e = (*tw)->CreateObject("Dots");
    e->SetPosition({-3, -3, 0});
    auto* ps = e->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = {0, 0};
    ps->startSize = {1, 1};
    ps->startColor = ps->endColor = {0, 1, 0, 1};
    ps->Emit(3);

    Image image = Frame("anim_arm_and_dots");
    EXPECT_TRUE(tw->ErrorLines().empty()) << tw->ErrorLines()[0];
    // Body: x -1..1, y 0.5..1.5. Arm from (1, 1) straight up, 0.5 wide, 2 long.
    EXPECT_TRUE(PixelNear(image, Px(0), Py(1), kRed));
    EXPECT_TRUE(PixelNear(image, Px(1.0f), Py(2.5f), kBlue));
    EXPECT_TRUE(PixelNear(image, Px(1.0f), Py(2.9f), kBlue));
    EXPECT_TRUE(PixelNear(image, Px(2.5f), Py(1), kBlack));  // where the arm was before it turned
    EXPECT_TRUE(PixelNear(image, Px(-1.5f), Py(1), kBlack));
    // The dots: one unit across, round (the corners of their square stay dark).
    EXPECT_TRUE(PixelNear(image, Px(-3), Py(-3), kGreen));
    EXPECT_TRUE(PixelNear(image, Px(-3.45f), Py(-3.45f), kBlack));
    EXPECT_TRUE(PixelNear(image, Px(-3), Py(-2), kBlack));
    // The skeleton's two quads and all the particles in one batch.
    EXPECT_EQ(device->stats().drawCalls, 3);
}

TEST_F(AnimDrawTest, SortingLayersAndOrdersPlaceSkeletonsAndParticles) {
    Object* o = (*tw)->CreateObject("Arm");
    auto* anim = o->AddComponent<SkeletonAnimation>();
    anim->SetSkeleton("Skeletons/Arm");
    Object* e = (*tw)->CreateObject("Dots");
    auto* ps = e->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = {0, 0};
    ps->startSize = {1, 1};
    ps->startColor = ps->endColor = {0, 1, 0, 1};
    ps->Emit(1);

    // Both at the origin: the dot over the body while it sorts later...
    ps->sortingOrder = 1;
    Image image = Frame("anim_order_dot_front");
    EXPECT_TRUE(PixelNear(image, Px(0), Py(0), kGreen));
    // ...and under it on a lower order, or a lower layer.
    ps->sortingOrder = -1;
    image = Frame("anim_order_dot_back");
    EXPECT_TRUE(PixelNear(image, Px(0), Py(0), kRed));
    ps->sortingOrder = 5;
    anim->SetSortingLayer("Front");
    image = Frame("anim_layer_body_front");
    EXPECT_TRUE(PixelNear(image, Px(0), Py(0), kRed));
}

TEST_F(AnimDrawTest, ColourAndSizeOverLifeShowInTheFrame) {
    Object* e = (*tw)->CreateObject("Dots");
    auto* ps = e->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = {0, 0};
    ps->startSize = {2, 2};
    ps->endSize = 0.5f;
    ps->startLifetime = {1, 1};
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 1};
    ps->Emit(1);
    ps->Simulate(0.5f - TestWorld::kFrame);  // the frame brings it to half way: 1.25 across, purple
    Image image = Frame("anim_dot_half_life");
    Color32 c = image.At(Px(0), Py(0));
    EXPECT_NEAR(c.r, 128, 10);
    EXPECT_NEAR(c.b, 128, 10);
    EXPECT_TRUE(PixelNear(image, Px(0.55f), Py(0), {128, 0, 128, 255}, 12));
    EXPECT_TRUE(PixelNear(image, Px(0.8f), Py(0), kBlack));
}

// The sample sun shipped in content, drawn for a person to look at (GROVE_RENDER_DUMP) and checked
// for its layout.
TEST(AnimSampleTest, SampleSunDraws) {
    TestWorld tw;
    OffscreenDevice device(240, 240, tw->log());
    ASSERT_TRUE(device.ok());
    tw->renderer().SetDevice(&device);
    Object* cam = tw->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 2;  // 60 pixels per unit
    Object* o = tw->CreateObject("Sun");
    auto* sun = o->AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(sun->SetSkeleton("Skeletons/Sun"));
    for (const char* name : {"glow_rotate", "look_around", "reaction_bounce"})
        EXPECT_TRUE(sun->HasAnimation(name));
    sun->SetAnimation(1, "glow_rotate", true);
    sun->SetAnimation(2, "look_around", true);
    tw.Seconds(1);
    Image image = device.ReadPixels();
    Dump(image, "anim_sun", tw->log());
    tw->renderer().SetDevice(nullptr);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
    // Yellow face in the middle, sky in the corners.
    Color32 mid = image.At(120, 150);
    EXPECT_GT(mid.r, 200);
    EXPECT_GT(mid.g, 150);
    EXPECT_LT(mid.b, 120);
    Color32 corner = image.At(2, 2);
    EXPECT_GT(corner.b, 200);
}

}  // namespace
}  // namespace engine
