// Drawing through the offscreen backend, checked pixel by pixel.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/backend/OffscreenDevice.h"

namespace engine {
namespace {

using test::Brightness;
using test::PixelIs;

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 Black{0, 0, 0, 255};

// 64x64 pixels; one world unit is one pixel and the world origin is the middle, y up.
class OffscreenDeviceTest : public ::testing::Test {
protected:
    // Declared before the device because members are built in order and the device's constructor
    // is handed this log.
    test::CapturedLog captured;
    OffscreenDevice device{64, 64, captured.log};

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws on a device
        // that did not start.
        ASSERT_TRUE(device.ok());
        device.SetView(Affine2::OrthoView({0, 0}, 32, 64, 64));
    }

    // Pixel (column, row) of a world point.
    static int Px(float x) { return static_cast<int>(32 + x); }
    // Rows count downwards while world y points up, hence the subtraction. The cast drops the
    // fraction: Px(-9.5) is 22.5 and gives column 22, Py(4.5) is 27.5 and gives row 27. Arguments
    // within 32 of the origin keep the value from going negative, where the cast would round the
    // other way.
    static int Py(float y) { return static_cast<int>(32 - y); }

    // The pivot keeps its default, which puts the position at the middle of the quad. Tests that
    // need a texture, a flip or another pivot change the returned draw before passing it on.
    QuadDraw Flat(Vec2 position, Vec2 size, Color color) {
        QuadDraw q;
        q.transform = Affine2::Translation(position);
        q.size = size;
        q.tint = color;
        return q;
    }

    // Runs one whole frame: the callback draws between BeginFrame and EndFrame, and the pixels are
    // read only once the frame has ended. The image is also dumped under the given name, so a
    // failed check can be looked at.
    Image Frame(Color clear, auto&& draw, const char* dumpName) {
        device.BeginFrame(clear);
        draw();
        device.EndFrame();
        Image image = device.ReadPixels();
        test::Dump(image, dumpName);
        return image;
    }
};

TEST_F(OffscreenDeviceTest, FlatQuadCoversItsRectangleOnly) {
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            device.DrawQuad(Flat({0, 0}, {20, 10}, {1, 0, 0, 1}));
        },
        "quad");
    ASSERT_EQ(image.width(), 64);
    // Covers x in [-10, 10), y in [-5, 5).
    EXPECT_TRUE(PixelIs(image, Px(0), Py(0), Red));
    // The quad fills columns 22 to 41 and rows 27 to 36. The half-unit samples hit its outermost
    // pixels, here column 22 and row 27, while -11 and 11 land on columns 21 and 43, just outside.
    EXPECT_TRUE(PixelIs(image, Px(-9.5f), Py(4.5f), Red));
    EXPECT_TRUE(PixelIs(image, Px(9.5f), Py(-4.5f), Red));
    EXPECT_TRUE(PixelIs(image, Px(-11), Py(0), Black));
    EXPECT_TRUE(PixelIs(image, Px(11), Py(0), Black));
    EXPECT_TRUE(PixelIs(image, Px(0), Py(6), Black));
    EXPECT_TRUE(PixelIs(image, Px(0), Py(-6), Black));
    EXPECT_EQ(device.stats().drawCalls, 1);
    EXPECT_EQ(device.stats().triangles, 2);
}

TEST_F(OffscreenDeviceTest, AlphaBlendsOverWhatIsBelow) {
    Image image = Frame(
        {0, 0, 1, 1},
        [&] {
            device.DrawQuad(Flat({0, 0}, {20, 20}, {1, 0, 0, 0.5f}));
            // Opaque over translucent: only the top colour remains.
            device.DrawQuad(Flat({8, 8}, {4, 4}, {0, 1, 0, 1}));
        },
        "alpha");
    // Half red over blue gives 255 * 0.5, about 128 red and 127 blue. Alpha stays 255 because the
    // background was opaque; the tolerance of 4 covers rounding in the blend.
    EXPECT_TRUE(PixelIs(image, Px(0), Py(0), {128, 0, 127, 255}, 4));
    EXPECT_TRUE(PixelIs(image, Px(8), Py(8), {0, 255, 0, 255}));
    EXPECT_TRUE(PixelIs(image, Px(20), Py(20), Blue));
}

TEST_F(OffscreenDeviceTest, RotationTurnsAboutThePivot) {
    // A 20x4 bar pinned at its left middle, turned a quarter counter-clockwise: it points up.
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            QuadDraw q = Flat({0, 0}, {20, 4}, {1, 0, 0, 1});
            // The pivot is a fraction of the size, so (0, 0.5) is the left edge at half height.
            // After the turn about it the bar covers x -2 to 2 and y 0 to 20.
            q.pivot = {0, 0.5f};
            q.transform = Affine2::TRS({0, 0}, 90, {1, 1});
            device.DrawQuad(q);
        },
        "rotation");
    EXPECT_TRUE(PixelIs(image, Px(0), Py(10), Red));
    EXPECT_TRUE(PixelIs(image, Px(0), Py(18), Red));
    EXPECT_TRUE(PixelIs(image, Px(0), Py(-4), Black));  // nothing below the pivot
    EXPECT_TRUE(PixelIs(image, Px(10), Py(0), Black));  // nor where it pointed before turning
    EXPECT_TRUE(PixelIs(image, Px(4), Py(10), Black));  // 4 wide, not 20
}

TEST_F(OffscreenDeviceTest, TextureKeepsItsOrientationAndFlips) {
    // 2x2 texture: red top-left, green top-right, blue bottom-left, white bottom-right.
    Image texels(2, 2);
    texels.Set(0, 0, {255, 0, 0, 255});
    texels.Set(1, 0, {0, 255, 0, 255});
    texels.Set(0, 1, {0, 0, 255, 255});
    texels.Set(1, 1, {255, 255, 255, 255});
    TextureId texture = device.CreateTexture("test/quads", texels);
    ASSERT_TRUE(texture);
    auto draw = [&](bool flipX, float alpha, const char* name) {
        return Frame(
            {0, 0, 0, 1},
            [&] {
                QuadDraw q = Flat({0, 0}, {20, 20}, {1, 1, 1, alpha});
                q.texture = texture;
                q.flipX = flipX;
                device.DrawQuad(q);
            },
            name);
    };
    // Axis-aligned quads are sampled linearly (as a GPU does), so the middle of each quarter is
    // its texel's colour and the seams in between blend.
    Image plain = draw(false, 1, "texture");
    // Pixel (27, 27) has its centre 5.5 pixels into the 20-wide quad, or 0.55 texels, just past
    // the texel centre at 0.5. About 5 % of each neighbour mixes in on both axes, which brings 255
    // down to roughly 231 and explains the tolerance of 32.
    EXPECT_TRUE(PixelIs(plain, Px(-5), Py(5), {255, 0, 0, 255}, 32));
    EXPECT_TRUE(PixelIs(plain, Px(5), Py(5), {0, 255, 0, 255}, 32));
    EXPECT_TRUE(PixelIs(plain, Px(-5), Py(-5), {0, 0, 255, 255}, 32));
    EXPECT_TRUE(PixelIs(plain, Px(5), Py(-5), {255, 255, 255, 255}, 32));
    // This pixel lies outside the outermost texel centres, where sampling has to hold the edge
    // texel. If it wrapped round instead, the other columns and rows would bleed in and the strict
    // check would fail.
    EXPECT_TRUE(PixelIs(plain, Px(-9.5f), Py(9.5f), {255, 0, 0, 255}));

    Image flipped = draw(true, 0.5f, "texture-flipped");
    // The flip swaps columns but not rows: the top-left now shows green from the top-right. Half
    // alpha over black halves each colour, so white in the bottom-left corner reads 128.
    EXPECT_TRUE(PixelIs(flipped, Px(-5), Py(5), {0, 128, 0, 255}, 16));
    EXPECT_TRUE(PixelIs(flipped, Px(5), Py(5), {128, 0, 0, 255}, 16));
    EXPECT_TRUE(PixelIs(flipped, Px(-9.5f), Py(-9.5f), {128, 128, 128, 255}, 4));
}

TEST_F(OffscreenDeviceTest, APictureReachingOffScreenKeepsItsTexelsWhereTheWholeWouldPutThem) {
    // Four texels in a row, 32 pixels each on screen: the quad spans pixels 8..136 of a 64-wide
    // screen, so texel 0 shows at 8..40 and texel 1 at 40..64 (flipped: texels 3 and 2).
    const Color32 colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    Image texels(4, 1);
    for (int x = 0; x < 4; ++x) texels.Set(x, 0, colours[x]);
    TextureId texture = device.CreateTexture("test/row", texels);
    ASSERT_TRUE(texture);
    for (bool flipX : {false, true}) {
        Image image = Frame(
            {0, 0, 0, 1},
            [&] {
                QuadDraw q = Flat({40, 0}, {128, 20}, {1, 1, 1, 1});
                q.texture = texture;
                q.flipX = flipX;
                device.DrawQuad(q);
            },
            flipX ? "offscreen-row-flipped" : "offscreen-row");
        const int first = flipX ? 3 : 0, second = flipX ? 2 : 1;
        // Pixels 24 and 56 are the middles of the first two 32-pixel texels. If the quad were cut
        // at the screen edge but its texture were not, four texels would squeeze into 56 pixels,
        // 14 each, and pixel 24 would already show the second one.
        EXPECT_TRUE(PixelIs(image, 24, 32, colours[first], 8)) << flipX;
        EXPECT_TRUE(PixelIs(image, 56, 32, colours[second], 8)) << flipX;
        EXPECT_TRUE(PixelIs(image, 4, 32, Black)) << flipX;
        EXPECT_TRUE(PixelIs(image, 24, 10, Black)) << flipX;  // above the quad
    }
}

TEST_F(OffscreenDeviceTest, TurnedTexturedQuadsKeepTheirTexelsWhole) {
    // A turned quad goes through the triangle filler, which samples the nearest texel: each texel
    // gets its full share of the quad, up to the middle.
    Image texels(2, 2);
    texels.Set(0, 0, {255, 0, 0, 255});
    texels.Set(1, 0, {0, 255, 0, 255});
    texels.Set(0, 1, {0, 0, 255, 255});
    texels.Set(1, 1, {255, 255, 255, 255});
    TextureId texture = device.CreateTexture("test/quads-turned", texels);
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            QuadDraw q = Flat({0, 0}, {20, 20}, {1, 1, 1, 1});
            q.texture = texture;
            q.transform = Affine2::Rotation(90);
            device.DrawQuad(q);
        },
        "texture-turned");
    // A quarter turn to the left: red comes to the bottom-left, green to the top-left.
    EXPECT_TRUE(PixelIs(image, Px(-5), Py(-5), {255, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(image, Px(-5), Py(5), {0, 255, 0, 255}));
    EXPECT_TRUE(PixelIs(image, Px(5), Py(5), {255, 255, 255, 255}));
    // These two samples sit right beside the middle of the quad, where linear sampling would mix
    // all four colours. A pure colour here is what nearest sampling gives.
    EXPECT_TRUE(PixelIs(image, Px(-1), Py(-1), {255, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(image, Px(1), Py(-1), {0, 0, 255, 255}));
}

TEST_F(OffscreenDeviceTest, TrianglesInterpolateVertexColours) {
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            Vertex v[3] = {
                {{-30, -30}, {1, 0, 0, 1}, {}}, {{30, -30}, {0, 1, 0, 1}, {}}, {{0, 30}, {0, 0, 1, 1}, {}}};
            int indices[3] = {0, 1, 2};
            device.DrawTriangles(v, indices);
        },
        "triangle");
    Color32 nearRed = image.At(Px(-25), Py(-28));
    Color32 nearGreen = image.At(Px(25), Py(-28));
    Color32 nearBlue = image.At(Px(0), Py(24));
    // The limits leave room for where the sample falls. Near the red corner the weights are about
    // 0.90 red, 0.08 green and 0.02 blue, giving red near 228 and green near 20.
    EXPECT_GT(nearRed.r, 180);
    EXPECT_LT(nearRed.g, 60);
    EXPECT_GT(nearGreen.g, 180);
    EXPECT_LT(nearGreen.r, 60);
    EXPECT_GT(nearBlue.b, 180);
    Color32 middle = image.At(Px(0), Py(-10));
    // At y = -10 the point is a third of the way up and midway across, so each corner weighs about
    // a third and each channel is near 85.
    EXPECT_GT(middle.r, 40);
    EXPECT_GT(middle.g, 40);
    EXPECT_GT(middle.b, 40);
    // At y = 20 the triangle is only 5 units wide on either side of the middle, so x = -28 is well
    // outside although it is within the bounding box.
    EXPECT_TRUE(PixelIs(image, Px(-28), Py(20), Black));  // outside the triangle
}

TEST_F(OffscreenDeviceTest, BadIndicesDrawNothing) {
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            Vertex v[3] = {
                {{-30, -30}, {1, 1, 1, 1}, {}}, {{30, -30}, {1, 1, 1, 1}, {}}, {{0, 30}, {1, 1, 1, 1}, {}}};
            // Index 7 is past the three vertices, so the triangle has to be dropped before a
            // vertex is fetched. The pixel checked below lies inside the triangle that index 2
            // would have made.
            int indices[3] = {0, 1, 7};
            device.DrawTriangles(v, indices);
        },
        "bad-indices");
    EXPECT_TRUE(PixelIs(image, Px(0), Py(-10), Black));
}

TEST_F(OffscreenDeviceTest, ThickLineCoversItsSpanWithFadingColour) {
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            Vec2 points[] = {{-20, 0}, {0, 0}, {20, 0}};
            LineStyle style;
            style.startWidth = style.endWidth = 6;
            style.startColor = {1, 0, 0, 1};
            style.endColor = {0, 0, 1, 1};
            device.DrawLine(points, style);
        },
        "line");
    for (float x = -19; x <= 19; x += 2) {
        EXPECT_GT(Brightness(image.At(Px(x), Py(0))), 60) << "x " << x;
        // Width 6 reaches 3 units to either side, so 2.5 is still on the line and the check at 5
        // is off it. Stepping along the whole length also catches a gap at the middle point, where
        // two segments meet.
        EXPECT_GT(Brightness(image.At(Px(x), Py(2.5f))), 60) << "x " << x;
    }
    EXPECT_TRUE(PixelIs(image, Px(0), Py(5), Black));
    EXPECT_TRUE(PixelIs(image, Px(-23), Py(0), Black));
    EXPECT_TRUE(PixelIs(image, Px(23), Py(0), Black));
    Color32 left = image.At(Px(-18), Py(0)), right = image.At(Px(18), Py(0));
    EXPECT_GT(left.r, left.b);
    EXPECT_GT(right.b, right.r);
}

TEST_F(OffscreenDeviceTest, LineWidthRunsFromStartToEnd) {
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            Vec2 points[] = {{-20, 0}, {20, 0}};
            LineStyle style;
            style.startWidth = 2;
            style.endWidth = 16;
            device.DrawLine(points, style);
        },
        "line-width");
    // Width is interpolated along the length. At x = -18 it is 2 + 14 * 2 / 40 = 2.7, so y = 4 is
    // clear; at x = 18 it is 15.3, which reaches 7.65 and covers y = 6. A constant average width
    // of 9 would fail both checks.
    EXPECT_TRUE(PixelIs(image, Px(-18), Py(4), Black));
    EXPECT_GT(Brightness(image.At(Px(18), Py(6))), 200);
}

TEST_F(OffscreenDeviceTest, HugeShapesStillCoverTheScreen) {
    // A turned backdrop far larger than the output, and a long bar crossing it.
    for (float side : {5e3f, 5e4f, 1e7f}) {
        Image image = Frame(
            {0, 0, 0, 1},
            [&] {
                // At side 1e7 the corners lie millions of units out, where neighbouring floats are
                // about half a unit apart. Filling straight from such coordinates could shift
                // edges or overflow pixel arithmetic, so three sizes are tried.
                QuadDraw backdrop = Flat({0, 0}, {side, side}, {1, 0, 0, 1});
                backdrop.transform = Affine2::TRS({0, 0}, 30, {1, 1});
                device.DrawQuad(backdrop);
                QuadDraw bar = Flat({0, 0}, {side, 4}, {0, 0, 1, 1});
                bar.transform = Affine2::TRS({0, 0}, 45, {1, 1});
                device.DrawQuad(bar);
            },
            "huge");
        // The bar runs along y = x, from bottom-left to top-right. Pixels (2, 2) and (61, 61) are
        // the other two corners and show the backdrop, while (10, 10) and (-20, -20) lie on the
        // bar's centre line.
        EXPECT_TRUE(PixelIs(image, 2, 2, Red)) << side;
        EXPECT_TRUE(PixelIs(image, 61, 61, Red)) << side;
        EXPECT_TRUE(PixelIs(image, Px(10), Py(10), Blue)) << side;
        EXPECT_TRUE(PixelIs(image, Px(-20), Py(-20), Blue)) << side;
    }
}

TEST_F(OffscreenDeviceTest, NonFiniteGeometryIsSkipped) {
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            QuadDraw q = Flat({0, 0}, {10, 10}, {1, 0, 0, 1});
            q.transform.tx = std::numeric_limits<float>::quiet_NaN();
            device.DrawQuad(q);
            q.transform = Affine2::Scaling({std::numeric_limits<float>::infinity(), 1});
            device.DrawQuad(q);
            // A mask of nothing but NaN hides its content, and does not upset what follows.
            device.BeginMask(0.5f);
            // q still carries the infinite scale, so the mask covers no pixel and the full-screen
            // red content below has to stay hidden. The blue quad after EndMask shows that normal
            // drawing resumes.
            device.DrawQuad(q);
            device.BeginMaskedContent();
            device.DrawQuad(Flat({0, 0}, {64, 64}, {1, 0, 0, 1}));
            device.EndMask();
            device.DrawQuad(Flat({20, 20}, {4, 4}, {0, 0, 1, 1}));
        },
        "nan");
    EXPECT_TRUE(PixelIs(image, Px(0), Py(0), Black));
    EXPECT_TRUE(PixelIs(image, Px(20), Py(20), Blue));
}

// The mask is the left half of the screen; the content covers all of it.
class MaskTest : public OffscreenDeviceTest {
protected:
    // A mask group is a fixed sequence: BeginMask, the shapes that form the mask,
    // BeginMaskedContent, the content, EndMask. The mask quad's tint alpha is what the cutoff is
    // compared with, so maskAlpha alone can switch the mask on or off.
    void DrawMasked(float cutoff, MaskVisibility visibility, Color content, float maskAlpha = 1) {
        device.BeginMask(cutoff);
        device.DrawQuad(Flat({-16, 0}, {32, 64}, {1, 1, 1, maskAlpha}));
        device.BeginMaskedContent(visibility);
        device.DrawQuad(Flat({0, 0}, {64, 64}, content));
        device.EndMask();
    }
    // A 40 x 40 mask of the texture and red content over all the screen, both turned by the angle.
    void DrawThroughTexturedMask(TextureId mask, float angle = 0) {
        device.BeginMask(0.5f);
        QuadDraw m = Flat({0, 0}, {40, 40}, {1, 1, 1, 1});
        m.texture = mask;
        // Mask and content turn about the same centre. The content is 64 wide against the mask's
        // 40, so it still covers the inscribed disc at any angle and the mask alone decides what
        // is seen.
        m.transform = Affine2::TRS({0, 0}, angle, {1, 1});
        device.DrawQuad(m);
        device.BeginMaskedContent();
        QuadDraw c = Flat({0, 0}, {64, 64}, {1, 0, 0, 1});
        c.transform = Affine2::TRS({0, 0}, angle, {1, 1});
        device.DrawQuad(c);
        device.EndMask();
    }
};

TEST_F(MaskTest, ContentShowsOnlyInsideTheMask) {
    Image image = Frame(
        {0, 0, 1, 1},
        [&] {
            DrawMasked(0.5f, MaskVisibility::Inside, {1, 0, 0, 1});
            // Drawing after the group is not masked any more.
            device.DrawQuad(Flat({20, -20}, {6, 6}, {0, 1, 0, 1}));
        },
        "mask-inside");
    EXPECT_TRUE(PixelIs(image, Px(-20), Py(10), Red));
    // The mask ends at x = 0, between columns 31 and 32. The samples at -1 and 1 read columns 31
    // and 33, so a shift of the edge by two pixels either way is caught.
    EXPECT_TRUE(PixelIs(image, Px(-1), Py(-10), Red));
    EXPECT_TRUE(PixelIs(image, Px(1), Py(10), Blue));
    EXPECT_TRUE(PixelIs(image, Px(20), Py(10), Blue));
    // This spot is in the right half, where the mask hides content, so the green shows only if
    // EndMask lifted the mask.
    EXPECT_TRUE(PixelIs(image, Px(20), Py(-20), {0, 255, 0, 255}));
    EXPECT_EQ(device.stats().maskGroups, 1);
    EXPECT_EQ(captured.ErrorCount(), 0);
}

TEST_F(MaskTest, OutsideInteractionShowsEverywhereButTheMask) {
    Image image = Frame(
        {0, 0, 1, 1},
        [&] {
            DrawMasked(0.5f, MaskVisibility::Outside, {1, 0, 0, 1});
        },
        "mask-outside");
    EXPECT_TRUE(PixelIs(image, Px(-20), Py(10), Blue));
    EXPECT_TRUE(PixelIs(image, Px(20), Py(10), Red));
}

TEST_F(MaskTest, AlphaCutoffDecidesWhatCountsAsMask) {
    struct Case {
        float maskAlpha, cutoff;
        bool shows;
    };
    // Alpha 0.3 misses the cutoff of 0.5 and shows nothing, while 0.8 passes. With cutoff 0 even a
    // faint 0.1 counts as mask. The content is opaque, so the mask's own alpha does not tint the
    // result.
    for (Case c : {Case{0.3f, 0.5f, false}, Case{0.8f, 0.5f, true}, Case{0.1f, 0.0f, true}}) {
        Image image = Frame(
            {0, 0, 1, 1},
            [&] {
                DrawMasked(c.cutoff, MaskVisibility::Inside, {1, 0, 0, 1}, c.maskAlpha);
            },
            "mask-cutoff");
        EXPECT_TRUE(PixelIs(image, Px(-20), Py(0), c.shows ? Red : Blue))
            << "mask alpha " << c.maskAlpha << " cutoff " << c.cutoff;
    }
}

TEST_F(MaskTest, TranslucentContentBlendsOnceNotTwice) {
    // Half-transparent red over blue inside the mask must match the same draw without a mask.
    Image masked = Frame(
        {0, 0, 1, 1},
        [&] {
            DrawMasked(0.5f, MaskVisibility::Inside, {1, 0, 0, 0.5f});
        },
        "mask-translucent");
    Image plain = Frame(
        {0, 0, 1, 1},
        [&] {
            device.DrawQuad(Flat({0, 0}, {64, 64}, {1, 0, 0, 0.5f}));
        },
        "plain");
    // One blend leaves about 128 red and 127 blue. Drawing the content a second time over itself
    // would give about 191 red and 64 blue, far beyond the tolerance of 4.
    EXPECT_TRUE(PixelIs(masked, Px(-20), Py(0), plain.At(Px(-20), Py(0)), 4));
    EXPECT_TRUE(PixelIs(masked, Px(20), Py(0), Blue));
}

// Additive light in a group adds colour without alpha; it still lights what lies below, inside the
// mask only, as the same light drawn plainly would, over a picture of the group and over nothing.
TEST_F(MaskTest, AdditiveLightInAGroupShowsInsideTheMask) {
    auto light = [&] {
        QuadDraw q = Flat({0, 0}, {64, 64}, {0.5f, 0.3f, 0.1f, 1});
        q.blend = BlendMode::Additive;
        return q;
    };
    Image masked = Frame(
        {0.2f, 0.2f, 0.4f, 1},
        [&] {
            device.BeginMask(0.5f);
            device.DrawQuad(Flat({-16, 0}, {32, 64}, {1, 1, 1, 1}));
            device.BeginMaskedContent();
            device.DrawQuad(Flat({-16, 16}, {32, 32}, {0, 0.5f, 0, 1}));
            device.DrawQuad(light());
            device.EndMask();
        },
        "mask-light");
    Image plain = Frame(
        {0.2f, 0.2f, 0.4f, 1},
        [&] {
            device.DrawQuad(Flat({-16, 16}, {32, 32}, {0, 0.5f, 0, 1}));
            device.DrawQuad(light());
        },
        "plain-light");
    for (Vec2 at : {Vec2{-20, 20}, Vec2{-20, -20}})  // over the green square, over the background
        EXPECT_TRUE(PixelIs(masked, Px(at.x), Py(at.y), plain.At(Px(at.x), Py(at.y)), 4)) << at.x << "," << at.y;
    EXPECT_TRUE(PixelIs(masked, Px(20), Py(-20), {51, 51, 102, 255}, 2));  // outside: untouched
}

TEST_F(MaskTest, MaskFollowsATexturedShape) {
    // A mask texture opaque only in its left column: content shows in the quad's left half.
    Image maskImage(2, 1);
    maskImage.Set(0, 0, {255, 255, 255, 255});
    // Both texels are white and differ only in alpha, so the result depends on alpha and not on
    // brightness.
    maskImage.Set(1, 0, {255, 255, 255, 0});
    TextureId maskTexture = device.CreateTexture("test/mask", maskImage);
    Image image = Frame(
        {0, 0, 0, 1},
        [&] { DrawThroughTexturedMask(maskTexture); },
        "mask-texture");
    EXPECT_TRUE(PixelIs(image, Px(-10), Py(0), Red));
    // Each texel is 20 units wide and they meet at x = 0. Even with linear sampling alpha crosses
    // the 0.5 cutoff right there, so the edge is expected to be sharp between -1 and 1.
    EXPECT_TRUE(PixelIs(image, Px(-1), Py(0), Red));
    EXPECT_TRUE(PixelIs(image, Px(1), Py(0), Black));
    EXPECT_TRUE(PixelIs(image, Px(10), Py(0), Black));
    EXPECT_TRUE(PixelIs(image, Px(-25), Py(0), Black));  // outside the mask quad
}

TEST_F(MaskTest, TurnedTexturedMaskClipsTurnedContent) {
    // A round window on a turned body, its content turned with it (a can's water level).
    Image disc(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Distances run from the texel's centre, hence the 0.5, to the middle at 8. A corner
            // texel gives 7.5 * 7.5 * 2 = 112.5, over 64, and is clear. Scaled to 40 units, the
            // disc has a radius of 20.
            float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
            disc.Set(x, y, {255, 255, 255, static_cast<uint8_t>(dx * dx + dy * dy < 64 ? 255 : 0)});
        }
    TextureId maskTexture = device.CreateTexture("test/disc", disc);
    for (float angle : {0.0f, 30.0f, 90.0f, 200.0f}) {
        Image image = Frame(
            {0, 0, 0, 1},
            [&] { DrawThroughTexturedMask(maskTexture, angle); },
            "mask-turned");
        EXPECT_TRUE(PixelIs(image, Px(0), Py(0), Red)) << angle;
        // The expected colours hold at every angle because they depend on distance from the centre
        // alone: (10, 5) is about 11 away and inside radius 20, (19, 19) about 27 away and
        // outside.
        EXPECT_TRUE(PixelIs(image, Px(10), Py(5), Red)) << angle;
        EXPECT_TRUE(PixelIs(image, Px(19), Py(19), Black)) << angle;  // outside the disc
        EXPECT_TRUE(PixelIs(image, Px(-25), Py(0), Black)) << angle;
    }
}

TEST_F(MaskTest, AFrameAfterItsLayersWereLetGoIsDrawnTheSame) {
    auto draw = [&] { DrawMasked(0.5f, MaskVisibility::Inside, {1, 0, 0, 1}); };
    Image first = Frame({0, 0, 1, 1}, draw, "layers-first");
    // The second frame draws the same mask group, so the device has to make its layers again on
    // demand, with equal pixels and no error.
    device.ReleaseFrameLayers();
    EXPECT_EQ(device.ReadPixels(), first);  // the finished frame stays readable
    Image second = Frame({0, 0, 1, 1}, draw, "layers-again");
    EXPECT_EQ(second, first);
    EXPECT_EQ(captured.ErrorCount(), 0);
}

TEST_F(MaskTest, ContentWithoutMaskIsReportedAndDrawnPlain) {
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            device.BeginMaskedContent();
            device.DrawQuad(Flat({0, 0}, {10, 10}, {1, 0, 0, 1}));
            device.EndMask();
        },
        "mask-misuse");
    EXPECT_TRUE(PixelIs(image, Px(0), Py(0), Red));
    // BeginMaskedContent without BeginMask is the one reported mistake; the EndMask that follows
    // must not add a second error.
    EXPECT_EQ(captured.ErrorCount(), 1);
}

TEST_F(OffscreenDeviceTest, RenderTargetCanBeDrawnAsATexture) {
    TextureId target = device.CreateTargetTexture("test/target", 16, 16);
    ASSERT_TRUE(target);
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            device.SetTarget(target);
            // The view is kept because the next call replaces it for drawing into the target. Left
            // at pixel space, the final quad would cover only the top-left 16 x 16 pixels and miss
            // both samples.
            Affine2 world = device.view();
            device.SetView({});  // pixel space of the 16x16 target
            // Cleared to alpha 0, not black, so the half that is never drawn stays transparent
            // when the target is used as a texture.
            device.Clear({0, 0, 0, 0});
            device.DrawQuad(Flat({4, 8}, {8, 16}, {1, 0, 0, 1}));  // its left half red
            device.SetTarget({});
            device.SetView(world);
            QuadDraw q = Flat({0, 0}, {32, 32}, {1, 1, 1, 1});
            q.texture = target;
            device.DrawQuad(q);
        },
        "target");
    EXPECT_TRUE(PixelIs(image, Px(-8), Py(0), Red));
    EXPECT_TRUE(PixelIs(image, Px(8), Py(0), Black));  // transparent right half
}

TEST_F(OffscreenDeviceTest, TexturesAreCachedByKey) {
    Image a(4, 2, {255, 0, 0, 255}), b(8, 8, {0, 255, 0, 255});
    TextureId first = device.AcquireTexture("Folder/Name@4x2", a);
    // Acquiring a known key returns the existing texture and ignores the new pixels: the size
    // stays 4 x 2 although b is 8 x 8. Changed content therefore needs CreateTexture, which puts a
    // new texture under the key.
    EXPECT_EQ(device.AcquireTexture("Folder/Name@4x2", b), first);
    EXPECT_EQ(device.FindTexture("Folder/Name@4x2"), first);
    int w = 0, h = 0;
    device.TextureSize(first, w, h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);

    TextureId replaced = device.CreateTexture("Folder/Name@4x2", b);
    EXPECT_EQ(device.FindTexture("Folder/Name@4x2"), replaced);
    device.TextureSize(replaced, w, h);
    EXPECT_EQ(w, 8);

    device.ReleaseTexture(replaced);
    EXPECT_FALSE(device.FindTexture("Folder/Name@4x2"));
    device.TextureSize(replaced, w, h);
    // A released id is still accepted here and reports size 0, overwriting the 8 left in w by the
    // call above.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(RenderDevice::TextureKey("Folder/Name", 4, 2), "Folder/Name@4x2");
}

TEST_F(OffscreenDeviceTest, SavedFrameReadsBackTheSameAndOpaque) {
    test::TempFolder folder;
    // A clear that is not quite opaque, as blending can leave it: the saved frame is what a screen shows.
    Frame(
        {0.2f, 0.4f, 0.6f, 0.99f},
        [&] {
            device.DrawQuad(Flat({0, 0}, {20, 20}, {1, 0.5f, 0, 0.7f}));
        },
        "png");
    std::string path = (folder.path() / "frame.png").string();
    ASSERT_TRUE(device.SavePng(path, captured.log));
    auto loaded = LoadImageFile(path, captured.log);
    ASSERT_TRUE(loaded);
    Image shown = device.ReadPixels();
    ASSERT_EQ(loaded->width(), shown.width());
    ASSERT_EQ(loaded->height(), shown.height());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const Color32 a = loaded->At(x, y), b = shown.At(x, y);
            // The file has alpha 255 throughout, while the pixels read back may have less. Only
            // red, green and blue are compared with the frame, which also shows that saving does
            // not rescale them. ASSERT stops at the first bad pixel instead of reporting
            // thousands.
            ASSERT_EQ(a.a, 255) << x << "," << y;
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
        }
}

TEST_F(OffscreenDeviceTest, PicturesLargerThanTheRendererTakesAreDrawnFromASmallerCopy) {
    // 20000 pixels across, and a small one scaled far beyond the screen: neither reaches SDL whole.
    Image wide(20000, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < wide.width(); ++x) wide.Row(y)[x] = x < 10000 ? Red : Blue;
    TextureId big = device.CreateTexture("Wide", wide);
    ASSERT_TRUE(big);
    // Shrinking is logged as an error, but the call still returns a usable texture. TextureSize
    // then gives the size of the copy, so it cannot be relied on for the source picture's
    // dimensions.
    EXPECT_EQ(captured.ErrorCount(), 1);
    EXPECT_NE(captured.lines[0].find("'Wide' (20000x2) is larger than the renderer takes"), std::string::npos)
        << captured.lines[0];
    int w = 0, h = 0;
    device.TextureSize(big, w, h);
    EXPECT_LE(w, 8192);
    Image small(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) small.Row(y)[x] = Blue;
    TextureId tiny = device.CreateTexture("Tiny", small);
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            QuadDraw q = Flat({0, 16}, {64, 16}, {1, 1, 1, 1});
            q.texture = big;
            device.DrawQuad(q);
            QuadDraw scaled = Flat({0, -16}, {2, 2}, {1, 1, 1, 1});
            scaled.texture = tiny;
            // The 2 x 2 quad becomes 200000 wide and 16 tall, covering y -24 to -8. Only its
            // visible part can be sent on, and the texture is one colour so that any part of it
            // gives the same check.
            scaled.transform = Affine2::Translation({0, -16}) * Affine2::Scaling({100000, 8});
            device.DrawQuad(scaled);
        },
        "huge-textures");
    // The colour changes at the middle of the 64-pixel quad, column 32. Columns 10 and 54 are far
    // enough from it that blending in the smaller copy cannot reach them.
    EXPECT_TRUE(PixelIs(image, 10, Py(16), Red, 8));
    EXPECT_TRUE(PixelIs(image, 54, Py(16), Blue, 8));
    EXPECT_TRUE(PixelIs(image, 32, Py(-16), Blue, 8));
    // A target is not shrunk the way a picture is: a size beyond the limit is refused with an
    // empty id, which callers have to test for.
    EXPECT_EQ(device.CreateTargetTexture("Vast", 100000, 4), TextureId{});
}

TEST_F(OffscreenDeviceTest, PicturesReachingFarPastTheScreenDrawWhatLiesOnIt) {
    // SDL's filler multiplies a corner's texel by the triangle's area in 32 bits: a tall picture
    // or a big one scaled far past the screen wrapped that round and read outside the picture.
    // Each picture is red above its middle row and blue below, or, in four colours, by quarters.
    auto halves = [](int w, int h) {
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.Row(y)[x] = y < h / 2 ? Red : Blue;
        return image;
    };
    const Color32 Green{0, 255, 0, 255}, White{255, 255, 255, 255};
    Image quarters(2048, 2048);
    for (int y = 0; y < 2048; ++y)
        for (int x = 0; x < 2048; ++x)
            quarters.Row(y)[x] = y < 1024 ? (x < 1024 ? Red : Green) : (x < 1024 ? Blue : White);
    const TextureId narrow = device.CreateTexture("test/narrow", halves(160, 4720));
    const TextureId square = device.CreateTexture("test/quarters", quarters);
    ASSERT_TRUE(narrow && square);
    struct Case {
        const char* name;
        TextureId texture;
        Vec2 size, position;
        float rotation;
        // World points on screen and the colour each must show.
        Vec2 above, below;
        Color32 aboveColour, belowColour;
    };
    const Case cases[] = {
        {"narrow picture, ten pixels a texel", narrow, {1600, 47200}, {0, 0}, 0, {0, 8}, {0, -8}, Red, Blue},
        {"narrow picture turned", narrow, {1600, 47200}, {0, 0}, 0.5f, {0, 8}, {0, -8}, Red, Blue},
        {"narrow picture on its side", narrow, {1600, 47200}, {0, 0}, 90, {-8, 0}, {8, 0}, Red, Blue},
        {"narrow picture reaching in from above", narrow, {1600, 47200}, {0, 23590}, 0, {0, 20}, {0, -5},
         Blue, Blue},
        // The play button of the menu scaled by forty, 8320 pixels across.
        {"big picture over the whole screen", square, {8320, 8320}, {0, 0}, 0, {-8, 8}, {8, -8}, Red, White},
        {"big picture turned", square, {8320, 8320}, {0, 0}, 1, {-8, 8}, {8, -8}, Red, White},
        {"big picture by one corner", square, {83200, 83200}, {-41580, 41580}, 0, {16, -16}, {16, -16},
         White, White},
        {"big picture by one corner, turned", square, {83200, 83200}, {-41580, 41580}, 0.01f, {5, -5},
         {-30, 30}, White, White},
    };
    for (const Case& c : cases) {
        Image image = Frame(
            {0, 0, 0, 1},
            [&] {
                QuadDraw q = Flat({0, 0}, c.size, {1, 1, 1, 1});
                q.texture = c.texture;
                q.transform = Affine2::TRS(c.position, c.rotation, {1, 1});
                device.DrawQuad(q);
            },
            "far-past-the-screen");
        EXPECT_TRUE(PixelIs(image, Px(c.above.x), Py(c.above.y), c.aboveColour, 8)) << c.name;
        EXPECT_TRUE(PixelIs(image, Px(c.below.x), Py(c.below.y), c.belowColour, 8)) << c.name;
    }
    // Cut in pieces, a picture of one colour still covers every pixel: no seam between them.
    Image plain(1500, 1500);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) plain.Row(y)[x] = Green;
    const TextureId green = device.CreateTexture("test/plain", plain);
    for (float rotation : {0.0f, 1.0f, 37.0f}) {
        Image image = Frame(
            {0, 0, 0, 1},
            [&] {
                QuadDraw q = Flat({0, 0}, {60000, 60000}, {1, 1, 1, 1});
                q.texture = green;
                q.transform = Affine2::TRS({1234, -567}, rotation, {1, 1});
                device.DrawQuad(q);
            },
            "far-past-the-screen-plain");
        int seams = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) seams += !test::Near(image.At(x, y), Green, 8);
        EXPECT_EQ(seams, 0) << "turned " << rotation;
    }
    // A mesh whose uvs are no number, and one whose corners all sit on the picture's far edge.
    Image image = Frame(
        {0, 0, 0, 1},
        [&] {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            Vertex v[3] = {{{-30, -30}, {1, 1, 1, 1}, {nan, 0}}, {{30, -30}, {1, 1, 1, 1}, {0, nan}},
                           {{0, 30}, {1, 1, 1, 1}, {nan, nan}}};
            const int indices[3] = {0, 1, 2};
            device.DrawTriangles(v, indices, square);
            Vertex edge[3] = {{{-3000, -3000}, {1, 1, 1, 1}, {1, 1}}, {{3000, -3000}, {1, 1, 1, 1}, {1, 1}},
                              {{0, 3000}, {1, 1, 1, 1}, {1, 1}}};
            device.DrawTriangles(edge, indices, narrow);
        },
        "uv-edge-cases");
    EXPECT_TRUE(PixelIs(image, Px(0), Py(0), Blue, 8));
}

}  // namespace
}  // namespace engine
