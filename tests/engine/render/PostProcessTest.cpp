// Post-processing of the finished frame, seen through the offscreen backend.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/render/backend/OffscreenDevice.h"

namespace engine {
namespace {

using test::Brightness;

class PostProcessTest : public ::testing::Test {
protected:
    test::CapturedLog captured;
    OffscreenDevice device{96, 64, captured.log};

    Image Draw(const PostProcessSettings& settings, Color clear, const char* name,
               bool brightSquare = false) {
        device.SetPostProcess(settings);
        device.SetView(Affine2::OrthoView({0, 0}, 32, 96, 64));
        device.BeginFrame(clear);
        if (brightSquare) {
            QuadDraw q;
            q.size = {12, 12};
            q.tint = {1, 1, 1, 1};
            device.DrawQuad(q);
        }
        device.EndFrame();
        Image image = device.ReadPixels();
        test::Dump(image, name);
        return image;
    }
};

TEST_F(PostProcessTest, ColorizeShiftsTheFrameTowardItsColour) {
    PostProcessSettings settings;
    Image plain = Draw(settings, {0.5f, 0.5f, 0.5f, 1}, "post-none");
    settings.colorize = {true, {1, 0.5f, 0, 0.5f}};
    Image tinted = Draw(settings, {0.5f, 0.5f, 0.5f, 1}, "post-colorize");
    Color32 before = plain.At(48, 32), after = tinted.At(48, 32);
    EXPECT_NEAR(before.r, 128, 2);
    EXPECT_NEAR(after.r, 191, 3);  // halfway to full red
    EXPECT_NEAR(after.g, 128, 3);
    EXPECT_NEAR(after.b, 64, 3);
    // An alpha of zero leaves the frame as it was.
    settings.colorize = {true, {1, 0, 0, 0}};
    EXPECT_TRUE(Draw(settings, {0.5f, 0.5f, 0.5f, 1}, "post-colorize-zero") == plain);
}

TEST_F(PostProcessTest, VignetteDarkensCornersMoreThanTheCentre) {
    PostProcessSettings settings;
    settings.vignette = {true, {0, 0, 0, 1}, 0.8f, 0.6f};
    Image image = Draw(settings, {1, 1, 1, 1}, "post-vignette");
    float centre = Brightness(image.At(48, 32));
    float edge = Brightness(image.At(1, 32));
    float corner = Brightness(image.At(1, 1));
    EXPECT_GT(centre, 250);
    EXPECT_LT(edge, centre);
    EXPECT_LT(corner, edge);
    EXPECT_LT(corner, 255 * 0.45f);  // most of the strength shows in the corners
    // All four corners alike.
    for (auto [x, y] : {std::pair{94, 1}, {1, 62}, {94, 62}})
        EXPECT_NEAR(Brightness(image.At(x, y)), corner, 6) << x << "," << y;
}

TEST_F(PostProcessTest, VignetteTakesItsColour) {
    PostProcessSettings settings;
    settings.vignette = {true, {1, 0, 0, 1}, 1.0f, 0.6f};
    Image image = Draw(settings, {0, 0, 0, 1}, "post-vignette-red");
    Color32 corner = image.At(0, 0);
    EXPECT_GT(corner.r, 150);
    EXPECT_LT(corner.g, 10);
    EXPECT_LT(image.At(48, 32).r, 10);
}

TEST_F(PostProcessTest, BloomGlowsAroundBrightPartsOnly) {
    PostProcessSettings settings;
    Image plain = Draw(settings, {0.1f, 0.1f, 0.1f, 1}, "post-bloom-off", true);
    settings.bloom = {true, 0.5f, 4.0f, 0.1f};
    Image bloom = Draw(settings, {0.1f, 0.1f, 0.1f, 1}, "post-bloom", true);
    // Just outside the white square: brighter with bloom.
    EXPECT_GT(Brightness(bloom.At(48 + 9, 32)), Brightness(plain.At(48 + 9, 32)) + 20);
    // The dark background far away is left alone (it is under the threshold).
    EXPECT_NEAR(Brightness(bloom.At(2, 2)), Brightness(plain.At(2, 2)), 2);
    // A threshold above everything on screen gives no glow.
    settings.bloom.threshold = 1.0f;
    Image none = Draw(settings, {0.1f, 0.1f, 0.1f, 1}, "post-bloom-threshold", true);
    EXPECT_NEAR(Brightness(none.At(48 + 9, 32)), Brightness(plain.At(48 + 9, 32)), 2);
}

TEST(PostProcessPassTest, BrightPassKeepsOnlyWhatIsAboveTheThreshold) {
    Image image(3, 1);
    image.Set(0, 0, {255, 255, 255, 255});
    image.Set(1, 0, {100, 100, 100, 255});
    image.Set(2, 0, {255, 0, 0, 128});  // half covered: counts as half as bright
    postprocess::BrightPass(image, 0.6f);
    EXPECT_TRUE(test::PixelIs(image, 0, 0, {102, 102, 102, 255}));  // the 40% above the threshold
    EXPECT_TRUE(test::PixelIs(image, 1, 0, {0, 0, 0, 255}));
    EXPECT_TRUE(test::PixelIs(image, 2, 0, {0, 0, 0, 255}));
}

TEST(PostProcessPassTest, BlurSpreadsAndKeepsTheTotal) {
    Image image(21, 1, {0, 0, 0, 255});
    image.Set(10, 0, {210, 210, 210, 255});
    Image scratch;
    postprocess::Blur(image, 2, scratch);
    EXPECT_GT(image.At(12, 0).r, 0);
    EXPECT_LT(image.At(10, 0).r, 210);
    int total = 0;
    for (int x = 0; x < 21; ++x) total += image.At(x, 0).r;
    EXPECT_NEAR(total, 210, 20);  // integer division loses a little
}

}  // namespace
}  // namespace engine
