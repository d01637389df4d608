// The GL device against the offscreen one: the same frames through both must show the same
// picture. Runs headless through EGL on Mesa's software GL; skips where no GL context can be had
// (GROVE_REQUIRE_GL=1 makes that a failure, for machines that must run it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "EglGlDevice.h"
#include "RenderTestUtil.h"
#include "engine/render/backend/OffscreenDevice.h"

namespace engine {
namespace {

constexpr int kWidth = 160, kHeight = 100;

// How far two frames may differ: on average at most kMeanTolerance of 255 per channel, and at
// most kOddShare of the pixels by more than kOddStep in a channel. The software device samples
// the nearest texel on turned quads and meshes where GL filters, and rounds its blur and blends
// in other places; such differences stay on edges, a wrong picture does not.
constexpr double kMeanTolerance = 3.0;
constexpr int kOddStep = 48;
constexpr double kOddShare = 0.03;

struct Difference {
    double mean = 0;      // per channel, of 255
    double oddShare = 0;  // pixels off by more than kOddStep in some channel
};

Difference Compare(const Image& a, const Image& b) {
    Difference d;
    if (a.width() != b.width() || a.height() != b.height() || a.empty()) return {255, 1};
    long sum = 0, odd = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Color32 p = a.At(x, y), q = b.At(x, y);
            const int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            sum += dr + dg + db;
            odd += std::max({dr, dg, db}) > kOddStep;
        }
    }
    const double pixels = static_cast<double>(a.width()) * a.height();
    d.mean = static_cast<double>(sum) / (pixels * 3);
    d.oddShare = static_cast<double>(odd) / pixels;
    return d;
}

// A 48x48 picture with something in every part: a gradient, a ring, a transparent corner.
Image Icon() {
    Image image(48, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const float dx = x - 23.5f, dy = y - 23.5f, r = std::sqrt(dx * dx + dy * dy);
            Color32 c{static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 5), 160, 255};
            if (r > 14 && r < 19) c = {250, 230, 40, 255};
            if (x > 38 && y < 10) c.a = 0;
            image.Set(x, y, c);
        }
    }
    return image;
}

// A disc whose alpha falls from opaque in the middle to nothing at the rim.
Image SoftDisc(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float c = (size - 1) * 0.5f;
            const float r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / c;
            image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::clamp(1.0f - r, 0.0f, 1.0f) * 255)});
        }
    }
    return image;
}

QuadDraw Quad(Vec2 at, Vec2 size, Color tint, TextureId texture = {}, float degrees = 0) {
    QuadDraw q;
    q.transform = Affine2::TRS(at, degrees, {1, 1});
    q.size = size;
    q.tint = tint;
    q.texture = texture;
    return q;
}

class GlDeviceTest : public ::testing::Test {
protected:
    test::CapturedLog glLog, offLog;
    std::unique_ptr<test::EglGlDevice> gl;
    std::unique_ptr<OffscreenDevice> off;

    void SetUp() override { Open(false); }

    // A window's device on a software GL: no stencil in the output, the frame's kept apart.
    void OpenLikeAWindow() {
        gl.reset();
        Open(true);
    }

    void Open(bool likeAWindow) {
#if GROVE_TEST_HAS_EGL
        gl = std::make_unique<test::EglGlDevice>(kWidth, kHeight, glLog.log, likeAWindow);
        const std::string why = gl->ok() ? "" : gl->why();
#else
        const std::string why = "built without EGL's headers (install libegl-dev)";
#endif
        if (!why.empty()) {
            const char* require = std::getenv("GROVE_REQUIRE_GL");
            if (require && *require == '1') FAIL() << "no GL context: " << why;
            GTEST_SKIP() << "no GL context here: " << why;
        }
        off = std::make_unique<OffscreenDevice>(kWidth, kHeight, offLog.log);
        ASSERT_TRUE(off->ok());
    }

    // Draws one frame on both devices: `draw` gets each device with the textures it made there.
    struct Textures {
        TextureId icon, disc;
    };
    void Both(const char* name, const PostProcessSettings& post,
              const std::function<void(RenderDevice&, const Textures&)>& draw, Image* out = nullptr) {
        Image frames[2];
        RenderDevice* devices[2] = {gl.get(), off.get()};
        for (int i = 0; i < 2; ++i) {
            RenderDevice& d = *devices[i];
            d.SetView(Affine2::OrthoView({0, 0}, kHeight / 2.0f, kWidth, kHeight));
            d.SetPostProcess(post);
            Textures t{d.AcquireTexture("icon", Icon()), d.AcquireTexture("disc", SoftDisc(40))};
            d.BeginFrame({0.2f, 0.3f, 0.25f, 1});
            draw(d, t);
            d.EndFrame();
            frames[i] = d.ReadPixels();
        }
        test::Dump(frames[0], std::string("gl-") + name);
        test::Dump(frames[1], std::string("offscreen-") + name);
        const Difference d = Compare(frames[0], frames[1]);
        RecordProperty(std::string(name) + "_mean", std::to_string(d.mean));
        EXPECT_LE(d.mean, kMeanTolerance) << name << ": mean difference per channel";
        EXPECT_LE(d.oddShare, kOddShare) << name << ": share of pixels off by more than " << kOddStep;
        EXPECT_EQ(glLog.ErrorCount(), 0) << name;
        std::printf("%-14s mean %.2f of 255 per channel, %.2f%% of pixels off by more than %d\n", name, d.mean,
                    d.oddShare * 100, kOddStep);
        if (out) *out = frames[0];
    }

    // A masked icon, a glow, a group fade, a mesh and a turned mask on both devices.
    void DrawTheSampleFrames();
};

TEST_F(GlDeviceTest, FramesMatchTheOffscreenDevice) {
    DrawTheSampleFrames();
}

TEST_F(GlDeviceTest, FramesMatchWithTheStencilKeptApartAsInAWindow) {
    OpenLikeAWindow();
    ASSERT_TRUE(gl && gl->ok());
    DrawTheSampleFrames();
}

void GlDeviceTest::DrawTheSampleFrames() {
    const PostProcessSettings plain;
    Both("masked-icon", plain, [](RenderDevice& d, const Textures& t) {
        // An icon cut to a soft disc at half alpha with a light laid over part of it and beyond
        // it, and a ring drawn everywhere but that disc.
        d.BeginMask(0.5f);
        d.DrawQuad(Quad({-30, 0}, {40, 40}, {1, 1, 1, 1}, t.disc));
        d.BeginMaskedContent(MaskVisibility::Inside);
        d.DrawQuad(Quad({-36, 0}, {24, 48}, {1, 1, 1, 1}, t.icon));
        QuadDraw light = Quad({-24, 6}, {30, 30}, {0.6f, 0.4f, 0.1f, 1});
        light.blend = BlendMode::Additive;
        d.DrawQuad(light);
        d.EndMask();
        d.BeginMask(0.5f);
        d.DrawQuad(Quad({40, 0}, {40, 40}, {1, 1, 1, 1}, t.disc));
        d.BeginMaskedContent(MaskVisibility::Outside);
        d.DrawQuad(Quad({40, 0}, {70, 30}, {0.9f, 0.4f, 0.1f, 0.8f}));
        d.EndMask();
    });

    PostProcessSettings glow;
    glow.bloom = {true, 0.6f, 1.0f, 0.05f};
    glow.vignette = {true, {0.1f, 0, 0.2f, 1}, 0.5f, 0.6f};
    glow.colorize = {true, {1, 0.6f, 0.2f, 0.15f}};
    auto glowing = [](RenderDevice& d, const Textures& t) {
        d.DrawQuad(Quad({-40, 10}, {12, 12}, {1, 1, 1, 1}));
        d.DrawQuad(Quad({10, -15}, {30, 6}, {1, 0.9f, 0.3f, 1}));
        d.DrawQuad(Quad({45, 20}, {24, 24}, {1, 1, 1, 1}, t.icon));
    };
    Image withGlow;
    Both("glow", glow, glowing, &withGlow);
    // The glow is there at all: three pixels beyond the white square's edge it lights the frame.
    PostProcessSettings noGlow = glow;
    noGlow.bloom.enabled = false;
    gl->SetPostProcess(noGlow);
    gl->BeginFrame({0.2f, 0.3f, 0.25f, 1});
    glowing(*gl, {gl->FindTexture("icon"), gl->FindTexture("disc")});
    gl->EndFrame();
    const Image without = gl->ReadPixels();
    ASSERT_FALSE(withGlow.empty());
    std::printf("\n");
    EXPECT_GT(test::Brightness(withGlow.At(49, 40)), test::Brightness(without.At(49, 40)) + 5);

    Both("group-fade", plain, [](RenderDevice& d, const Textures& t) {
        // A group drawn apart and laid over the frame at half alpha.
        const TextureId group = d.CreateTargetTexture("group", 64, 64);
        d.DrawQuad(Quad({0, 0}, {160, 20}, {0.9f, 0.9f, 0.9f, 1}));
        d.SetTarget(group);
        const Affine2 view = d.view();
        d.SetView(Affine2::OrthoView({0, 0}, 32, 64, 64));
        d.DrawQuad(Quad({-8, 0}, {40, 40}, {0.2f, 0.4f, 1, 1}));
        d.DrawQuad(Quad({8, 4}, {40, 40}, {1, 1, 1, 1}, t.icon));
        d.SetTarget({});
        d.SetView(view);
        d.DrawQuad(Quad({0, 0}, {64, 64}, {1, 1, 1, 0.5f}, group));
        d.ReleaseTexture(group);
    });

    Both("mesh", plain, [](RenderDevice& d, const Textures& t) {
        // A colour fan, a textured grid, a line, and the other blends.
        std::vector<Vertex> fan = {{{-50, 0}, {1, 1, 1, 1}, {}}};
        std::vector<int> fanIndices;
        for (int i = 0; i <= 8; ++i) {
            const float a = i * 0.6f;
            fan.push_back({{-50 + 30 * std::cos(a), 30 * std::sin(a)}, {i / 8.0f, 1 - i / 8.0f, 0.5f, 0.9f}, {}});
            if (i > 0) fanIndices.insert(fanIndices.end(), {0, i, i + 1});
        }
        d.DrawTriangles(fan, fanIndices);
        std::vector<Vertex> grid;
        std::vector<int> gridIndices;
        for (int y = 0; y <= 4; ++y)
            for (int x = 0; x <= 4; ++x)
                grid.push_back({{10 + x * 10.0f + (y % 2) * 2.0f, -25 + y * 10.0f}, {1, 1, 1, 1}, {x / 4.0f, 1 - y / 4.0f}});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const int i = y * 5 + x;
                gridIndices.insert(gridIndices.end(), {i, i + 1, i + 6, i, i + 6, i + 5});
            }
        d.DrawTriangles(grid, gridIndices, t.icon);
        const Vec2 points[] = {{-70, -40}, {-20, -30}, {30, -42}, {70, -35}};
        d.DrawLine(points, {3, 1, {1, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 1, 1}});
        QuadDraw add = Quad({-10, 30}, {30, 20}, {0.5f, 0.2f, 0.1f, 1});
        add.blend = BlendMode::Additive;
        d.DrawQuad(add);
        QuadDraw mul = Quad({20, 35}, {30, 20}, {0.5f, 1, 0.5f, 1});
        mul.blend = BlendMode::Multiply;
        d.DrawQuad(mul);
    });

    Both("rotated-mask", plain, [](RenderDevice& d, const Textures& t) {
        // A turned square mask over a turned icon: both go through the triangle paths.
        d.BeginMask(0.5f);
        d.DrawQuad(Quad({0, 0}, {50, 50}, {1, 1, 1, 1}, {}, 30));
        d.BeginMaskedContent(MaskVisibility::Inside);
        d.DrawQuad(Quad({0, 0}, {70, 70}, {1, 1, 1, 1}, t.icon, -20));
        d.EndMask();
    });
}

// A frame drawn at half size and scaled up as it is composed (a software GL's window) is the same
// picture, softer: positions, mask boxes and the glow all follow the smaller frame.
TEST_F(GlDeviceTest, AFrameDrawnSmallerIsTheSamePictureScaledUp) {
    gl->SetRenderScale(0.5f);
    PostProcessSettings glow;
    glow.bloom = {true, 0.6f, 1.0f, 0.05f};
    const RenderDevice* devices[2] = {gl.get(), off.get()};
    Image frames[2];
    for (int i = 0; i < 2; ++i) {
        RenderDevice& d = *const_cast<RenderDevice*>(devices[i]);
        d.SetView(Affine2::OrthoView({0, 0}, kHeight / 2.0f, kWidth, kHeight));
        d.SetPostProcess(glow);
        const TextureId icon = d.AcquireTexture("icon", Icon()), disc = d.AcquireTexture("disc", SoftDisc(40));
        d.BeginFrame({0.2f, 0.3f, 0.25f, 1});
        d.DrawQuad(Quad({45, 20}, {30, 30}, {1, 1, 1, 1}));
        d.BeginMask(0.5f);
        d.DrawQuad(Quad({-30, 0}, {40, 40}, {1, 1, 1, 1}, disc));
        d.BeginMaskedContent(MaskVisibility::Inside);
        d.DrawQuad(Quad({-30, 0}, {48, 48}, {1, 1, 1, 1}, icon));
        d.EndMask();
        d.EndFrame();
        frames[i] = d.ReadPixels();
    }
    test::Dump(frames[0], "gl-half-size");
    ASSERT_EQ(frames[0].width(), kWidth);
    const Difference d = Compare(frames[0], frames[1]);
    std::printf("half-size      mean %.2f of 255 per channel, %.2f%% of pixels off by more than %d\n", d.mean,
                d.oddShare * 100, kOddStep);
    // Softer edges differ; a picture out of place or cut by a wrong mask box differs all over.
    EXPECT_LE(d.mean, 2 * kMeanTolerance);
    EXPECT_LE(d.oddShare, 4 * kOddShare);
    EXPECT_EQ(glLog.ErrorCount(), 0);
}

// The GL device leaves out a picture's wholly transparent margins; what shows must not move,
// flipped, cut to part of its uvs or scaled.
TEST_F(GlDeviceTest, PicturesWithEmptyMarginsLieWhereTheyDid) {
    Image margins(64, 40);
    for (int y = 6; y < 16; ++y)
        for (int x = 40; x < 60; ++x) margins.Set(x, y, {static_cast<uint8_t>(x * 4), 200, static_cast<uint8_t>(y * 12), 255});
    Both("margins", {}, [&margins](RenderDevice& d, const Textures&) {
        const TextureId t = d.AcquireTexture("margins", margins);
        d.DrawQuad(Quad({-50, 25}, {64, 40}, {1, 1, 1, 1}, t));
        QuadDraw flipped = Quad({20, 25}, {64, 40}, {1, 1, 1, 0.7f}, t);
        flipped.flipX = true;
        flipped.flipY = true;
        d.DrawQuad(flipped);
        QuadDraw part = Quad({-50, -25}, {48, 30}, {1, 1, 1, 1}, t);
        part.uv = {0.5f, 0.1f, 0.5f, 0.5f};
        part.pivot = {0.2f, 0.7f};
        d.DrawQuad(part);
        QuadDraw big = Quad({30, -20}, {96, 60}, {1, 0.5f, 1, 1}, t);
        big.blend = BlendMode::Additive;
        d.DrawQuad(big);
    });
}

// A large picture is drawn cell by cell (its solid middle unblended, its soft rim blended, its
// empty corners not at all), flipped, turned and cut to a part of it, and lies where it did.
TEST_F(GlDeviceTest, LargePicturesDrawnCellByCellAreTheSamePicture) {
    Image hill(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const float dx = (x - 160) / 160.0f, dy = (y - 240) / 200.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const uint8_t a = d < 0.8f ? 255 : d < 1.0f ? static_cast<uint8_t>((1.0f - d) * 5 * 255) : 0;
            hill.Set(x, y, {static_cast<uint8_t>(x * 3 / 4), static_cast<uint8_t>(200 - y / 2), 90, a});
        }
    Both("cells", {}, [&hill](RenderDevice& d, const Textures& t) {
        d.DrawQuad(Quad({0, 0}, {160, 60}, {0.9f, 0.9f, 0.9f, 1}, t.icon));
        const TextureId big = d.AcquireTexture("hill", hill);
        d.DrawQuad(Quad({-30, 5}, {120, 90}, {1, 1, 1, 1}, big));
        QuadDraw flipped = Quad({45, -10}, {80, 60}, {1, 0.8f, 0.8f, 1}, big, 15);
        flipped.flipX = true;
        d.DrawQuad(flipped);
        QuadDraw part = Quad({50, 30}, {60, 30}, {1, 1, 1, 1}, big);
        part.uv = {0.2f, 0.5f, 0.6f, 0.5f};
        d.DrawQuad(part);
    });
}

// A GL frame is sent in few draw calls: pictures sharing a texture and blend go in one.
TEST_F(GlDeviceTest, DrawsSharingATextureGoInOneCall) {
    gl->SetView(Affine2::OrthoView({0, 0}, kHeight / 2.0f, kWidth, kHeight));
    const TextureId icon = gl->AcquireTexture("icon", Icon());
    gl->BeginFrame({0, 0, 0, 1});
    for (int i = 0; i < 20; ++i) gl->DrawQuad(Quad({-70.0f + i * 7, 0}, {10, 10}, {1, 1, 1, 1}, icon));
    for (int i = 0; i < 5; ++i) gl->DrawQuad(Quad({-70.0f + i * 7, 30}, {5, 5}, {1, 0, 0, 1}));
    gl->DrawQuad(Quad({0, -30}, {10, 10}, {1, 1, 1, 1}, icon));
    gl->EndFrame();
    EXPECT_EQ(gl->stats().drawCalls, 3);
    EXPECT_EQ(gl->stats().triangles, 52);
}

// Each mask group cuts only its own content: the stencil a group marked is clear for the next.
TEST_F(GlDeviceTest, OneMaskGroupDoesNotCutTheNext) {
    Both("two-groups", {}, [](RenderDevice& d, const Textures&) {
        d.BeginMask(0.5f);
        d.DrawQuad(Quad({-40, 0}, {30, 30}, {1, 1, 1, 1}));
        d.BeginMaskedContent(MaskVisibility::Inside);
        d.DrawQuad(Quad({0, 0}, {160, 100}, {1, 0, 0, 1}));
        d.EndMask();
        d.BeginMask(0.5f);
        d.DrawQuad(Quad({40, 0}, {30, 30}, {1, 1, 1, 1}));
        d.BeginMaskedContent(MaskVisibility::Outside);
        d.DrawQuad(Quad({0, 0}, {160, 100}, {0, 0, 1, 0.5f}));
        d.EndMask();
        // A mask that draws nothing hides all of its group.
        d.BeginMask(0.5f);
        d.BeginMaskedContent(MaskVisibility::Inside);
        d.DrawQuad(Quad({0, 0}, {160, 100}, {0, 1, 0, 1}));
        d.EndMask();
    });
}

// Pictures released while their draws wait still draw, and a texture's key finds it again.
TEST_F(GlDeviceTest, TexturesReleasedBeforeTheFrameIsSentStillDraw) {
    Both("released", {}, [](RenderDevice& d, const Textures& t) {
        const TextureId temporary = d.CreateTexture("temporary", Icon());
        d.DrawQuad(Quad({-30, 0}, {48, 48}, {1, 1, 1, 1}, temporary));
        d.ReleaseTexture(temporary);
        EXPECT_FALSE(d.FindTexture("temporary"));
        d.DrawQuad(Quad({30, 0}, {48, 48}, {1, 1, 1, 1}, t.icon));
    });
}

}  // namespace
}  // namespace engine
