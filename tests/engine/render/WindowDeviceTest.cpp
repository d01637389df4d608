// The window backend, run on SDL's dummy video driver so it needs no display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestUtil.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "engine/render/backend/SdlWindowDevice.h"
#include "engine/render/backend/WindowDevice.h"

namespace engine {
namespace {

// Takes the base class, so both backends get the very same calls, and builds the view from the
// device's own size, so the two pictures can match only when the devices are equally large.
void DrawScene(RenderDevice& device) {
    device.SetView(Affine2::OrthoView({0, 0}, 5, device.width(), device.height()));
    device.BeginFrame({0.2f, 0.6f, 0.3f, 1});
    QuadDraw q;
    q.size = {3, 2};
    q.transform = Affine2::TRS({1, 1}, 30, {1, 1});
    q.tint = {1, 0.8f, 0, 1};
    device.DrawQuad(q);
    Vec2 points[] = {{-6, -3}, {0, -4}, {6, -3}};
    LineStyle style;
    // The widths are equal and the end colours differ, so the line tests blending from red to blue
    // but not tapering.
    style.startWidth = style.endWidth = 0.5f;
    style.startColor = {1, 0, 0, 1};
    style.endColor = {0, 0, 1, 1};
    device.DrawLine(points, style);
    PostProcessSettings post;
    post.vignette.enabled = true;
    device.SetPostProcess(post);
    device.EndFrame();
}

TEST(WindowDeviceTest, DrawsTheSameFrameAsTheOffscreenBackend) {
    // The last argument replaces a driver already named in the environment. SDL reads the variable
    // when its video part starts, so it has to be set before Create.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    test::CapturedLog captured;
    WindowOptions options;
    options.width = 160;
    options.height = 100;
    auto window = SdlWindowDevice::Create(options, captured.log);
    ASSERT_TRUE(window) << (captured.lines.empty() ? "" : captured.lines.back());
    EXPECT_EQ(window->width(), 160);
    EXPECT_EQ(window->height(), 100);
    EXPECT_FLOAT_EQ(window->pixelDensity(), 1.0f);
    EXPECT_NE(window->windowId(), 0u);
    // Asked for before drawing, because the picture is read back only after DrawScene has ended
    // the frame.
    window->SetCaptureFrames(true);
    DrawScene(*window);
    Image shown = window->ReadPixels();

    OffscreenDevice offscreen(160, 100, captured.log);
    DrawScene(offscreen);
    Image drawn = offscreen.ReadPixels();
    test::Dump(shown, "window-frame");
    // The loop below takes its bounds from drawn and reads shown with them, so a size mismatch has
    // to stop the test here.
    ASSERT_EQ(shown.width(), drawn.width());
    ASSERT_EQ(shown.height(), drawn.height());
    // The window's surface may have no alpha channel: compare colour.
    int different = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            Color32 a = shown.At(x, y), b = drawn.At(x, y);
            // Alpha is set to 255 on both sides so that it cannot count. Differing pixels are
            // added up, giving one failure with a number instead of up to 16000 (160 x 100).
            different += !test::Near({a.r, a.g, a.b, 255}, {b.r, b.g, b.b, 255}, 2);
        }
    EXPECT_EQ(different, 0);
    EXPECT_EQ(captured.ErrorCount(), 0);
}

// SDL's dummy driver has no GL: the best device is then SDL's, and the log says so and why; GL
// asked for by name is not replaced by another.
TEST(WindowDeviceTest, TheChoiceFallsBackFromGlAndSaysWhy) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.width = 160;
    options.height = 100;
    {
        // Each block has a log of its own, so a line from one choice cannot satisfy the check of
        // another.
        test::CapturedLog captured;
        auto window = OpenWindowDevice(options, RendererChoice::Best, captured.log);
        ASSERT_TRUE(window);
        EXPECT_TRUE(captured.Has("renderer: software, SDL's \"software\" renderer (GL could not be had: "));
        EXPECT_EQ(window->device().width(), 160);
    }
    {
        test::CapturedLog captured;
        EXPECT_FALSE(OpenWindowDevice(options, RendererChoice::Gl, captured.log));
        EXPECT_TRUE(captured.Has("ERROR: --renderer gl: "));
    }
    {
        test::CapturedLog captured;
        auto window = OpenWindowDevice(options, RendererChoice::Software, captured.log);
        ASSERT_TRUE(window);
        EXPECT_TRUE(captured.Has("renderer: software, SDL's \"software\" renderer (asked for with --renderer software)"));
    }
}

}  // namespace
}  // namespace engine
