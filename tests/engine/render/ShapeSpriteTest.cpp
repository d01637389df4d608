// Shape sprites from JSON: the shapes rasterise where they should, and faults are reported.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/render/ShapeSprite.h"

namespace engine {
namespace {

using test::PixelIs;

// Parses JSON into shape sprites, rasterises them at chosen pixel sizes and checks single pixels
// or the logged fault. Each test passes its own CapturedLog through Parse, which gives every
// sprite the file name test.json that the fault checks look for. Sprite units have y up while
// image rows count down from the top, so expected positions are flipped between the two.
ShapeSprite Parse(std::string_view json, test::CapturedLog& captured) {
    return ShapeSprite::Parse(json, "test.json", captured.log);
}

TEST(ShapeSpriteTest, RoundedRectangleLeavesItsCornersTransparent) {
    test::CapturedLog captured;
    ShapeSprite sprite = Parse(R"({
        // a 2x1 unit button
        "size": [2, 1], "pivot": [0.5, 0],
        "type": "roundedRectangle", "radius": 0.25, "fill": "#3080ff"
    })",
                               captured);
    ASSERT_TRUE(sprite.ok());
    EXPECT_EQ(sprite.size(), Vec2(2, 1));
    EXPECT_EQ(sprite.pivot(), Vec2(0.5f, 0));
    Image image = sprite.Rasterize(200, 100);
    test::Dump(image, "shape-rounded");
    // At 100 pixels per unit the radius is 25 pixels. Pixel (3, 3) lies about 30 pixels from the
    // corner's centre at (25, 25), so it is cut away along with the four extreme corners.
    for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 99}, {199, 99}, {3, 3}})
        EXPECT_EQ(image.At(x, y).a, 0) << x << "," << y;
    EXPECT_TRUE(PixelIs(image, 100, 50, {0x30, 0x80, 0xff, 255}));
    // Straight edges reach the border; only the corners are cut.
    EXPECT_TRUE(PixelIs(image, 100, 0, {0x30, 0x80, 0xff, 255}));
    EXPECT_TRUE(PixelIs(image, 0, 50, {0x30, 0x80, 0xff, 255}));
    EXPECT_EQ(captured.ErrorCount(), 0);
}

TEST(ShapeSpriteTest, ShapesSitInSpriteUnitsWithYUp) {
    test::CapturedLog captured;
    // The three fills also cover three ways to write a colour: six hex digits, an array of numbers
    // and three hex digits.
    ShapeSprite sprite = Parse(R"({
        "size": [4, 4],
        "shapes": [
            {"type": "rectangle", "rect": [0, 0, 2, 2], "fill": "#ff0000"},
            {"type": "ellipse", "rect": [2, 2, 2, 2], "fill": [0, 1, 0]},
            {"type": "polygon", "points": [[0, 4], [1, 4], [0, 3]], "fill": "#00f"}
        ]
    })",
                               captured);
    ASSERT_TRUE(sprite.ok()) << captured.lines.front();
    Image image = sprite.Rasterize(40, 40);
    test::Dump(image, "shape-units");
    // Four units over 40 pixels make 10 pixels per unit. The red rectangle spans y 0 to 2, which
    // with y up is rows 20 to 39.
    EXPECT_TRUE(PixelIs(image, 10, 30, {255, 0, 0, 255}));  // bottom-left quarter
    EXPECT_EQ(image.At(10, 10).a, 0);                       // top-left stays empty but for the corner
    EXPECT_TRUE(PixelIs(image, 30, 10, {0, 255, 0, 255}));  // ellipse in the top-right quarter
    // The ellipse has its centre at pixel (30, 10) and a radius of 10; this pixel is about 12
    // away.
    EXPECT_EQ(image.At(21, 1).a, 0);                        // outside the ellipse, inside its rect
    EXPECT_TRUE(PixelIs(image, 2, 2, {0, 0, 255, 255}));    // triangle in the top-left corner
    // The triangle's long edge runs from (10, 0) to (0, 10), so (2, 2) is inside it and (8, 8) is
    // beyond it.
    EXPECT_EQ(image.At(8, 8).a, 0);
}

TEST(ShapeSpriteTest, GradientRunsTopToBottomByDefault) {
    test::CapturedLog captured;
    ShapeSprite sprite = Parse(R"({"type": "rectangle",
        "gradient": {"type": "linear", "colors": ["#ffffff", "#000000"]}})",
                               captured);
    ASSERT_TRUE(sprite.ok());
    Image image = sprite.Rasterize(10, 100);
    test::Dump(image, "shape-gradient");
    // Over 100 rows white falls by about 2.5 a row: row 2 is near 249, row 97 near 6 and row 50
    // near 126, so the limits leave room for rounding.
    EXPECT_GT(image.At(5, 2).r, 240);
    EXPECT_LT(image.At(5, 97).r, 15);
    EXPECT_NEAR(image.At(5, 50).r, 128, 8);
}

TEST(ShapeSpriteTest, OutlineCoversTheEdgeAndSoftensWhenAsked) {
    test::CapturedLog captured;
    const char* crisp = R"({"size": [1, 1], "type": "ellipse", "rect": [0.1, 0.1, 0.8, 0.8],
        "fill": "#ffffff", "outline": "#000000", "outlineWidth": 0.1})";
    const char* soft = R"({"size": [1, 1], "type": "ellipse", "rect": [0.1, 0.1, 0.8, 0.8],
        "fill": "#ffffff", "outline": "#000000", "outlineWidth": 0.1, "outlineSoftness": 0.05})";
    Image a = Parse(crisp, captured).Rasterize(100, 100);
    Image b = Parse(soft, captured).Rasterize(100, 100);
    test::Dump(a, "shape-outline");
    test::Dump(b, "shape-outline-soft");
    // Both parses share one log, so this single check covers both; the dumps come first and are
    // kept even when it fails.
    ASSERT_EQ(captured.ErrorCount(), 0);
    // On the edge (x = 10 on the middle row): the outline's colour, opaque.
    EXPECT_TRUE(PixelIs(a, 10, 50, {0, 0, 0, 255}, 20));
    EXPECT_TRUE(PixelIs(a, 50, 50, {255, 255, 255, 255}));
    // Just outside the crisp outline there is nothing; the soft one reaches out there.
    EXPECT_EQ(a.At(3, 50).a, 0);
    // The ellipse's left edge is at pixel 10, so pixel 3 lies 7 pixels outside it. The softened
    // outline must show there, but fainter than the crisp one on the edge.
    EXPECT_GT(b.At(3, 50).a, 10);
    EXPECT_LT(b.At(3, 50).a, a.At(10, 50).a);
}

// Each case pairs a faulty text with a fragment its log line must contain: a line number for a
// syntax error, otherwise a key, an indexed path such as shapes[1].points, or part of the message.
TEST(ShapeSpriteTest, FaultsNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* place;
    };
    Case cases[] = {
        {"{\n  \"size\": [1, 1],\n  \"type\": \"rectangle\",,\n}", "line 3"},
        {R"({"type": "star"})", "unknown shape 'star'"},
        {R"({"shapes": [{"type": "rectangle"}, {"type": "polygon", "points": [[0, 0], [1, 1]]}]})",
         "shapes[1].points"},
        {R"({"type": "rectangle", "fill": "#12345"})", "fill"},
        {R"({"type": "ellipse", "gradient": {"type": "radial"}})", "gradient"},
        {R"({"size": [0, 1], "type": "rectangle"})", "size"},
        {R"({"size": "big", "type": "rectangle"})", "size"},
        {R"({"type": "rectangle", "rect": [0, 0, 1]})", "rect"},
        {R"([1, 2, 3])", "expected an object"},
        {R"({"fill": "#fff"})", "shapes"},
        // Sizes data cannot ask for: each would stall the start or overflow the blur.
        {R"({"size": [100000, 1], "type": "rectangle"})", "size[0]: 100000 is out of range"},
        {R"({"size": [2, 1], "type": "ellipse", "rect": [0, 0, 10000000, 1]})",
         "rect: 1e+07 is out of range"},
        {R"({"type": "ellipse", "outline": "#000", "outlineSoftness": 1e30})", "outlineSoftness"},
        {R"({"type": "rectangle", "outline": "#000", "outlineWidth": 500})", "outlineWidth"},
        {R"({"type": "roundedRectangle", "radius": 1e9})", "radius"},
        {R"({"type": "polygon", "points": [[0, 0], [1, 0], [-1e12, 1]]})", "points[2][0]"},
        {R"({"type": "ellipse", "gradient": {"type": "radial", "radius": 1e20, "colors": ["#fff"]}})",
         "gradient.radius"},
        {R"({"type": "rectangle", "pivot": [1e9, 0]})", "pivot[0]"},
    };
    for (const Case& c : cases) {
        // A fresh log for each case, so the count of one below means this fault was reported
        // exactly once.
        test::CapturedLog captured;
        ShapeSprite sprite = Parse(c.json, captured);
        EXPECT_FALSE(sprite.ok()) << c.json;
        // ASSERT rather than EXPECT, since lines[0] is read next; a failure here also skips the
        // remaining cases.
        ASSERT_EQ(captured.ErrorCount(), 1) << c.json;
        const std::string& line = captured.lines[0];
        EXPECT_NE(line.find("test.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.place), std::string::npos) << c.json << " -> " << line;
        Image image = sprite.Rasterize(16, 16);
        // A sprite that failed to parse can still be rasterised and gives opaque magenta, so a
        // fault shows up in the picture as well as in the log.
        EXPECT_TRUE(PixelIs(image, 0, 0, {255, 0, 255, 255})) << c.json;
    }
}

TEST(ShapeSpriteTest, CountsAreBoundedAndTheWidestSoftOutlineStillDraws) {
    // Joins n copies of item with commas and puts none before the first, so the list stays valid
    // JSON and only its length is at fault.
    auto many = [](const std::string& item, int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += (i ? "," : "") + item;
        return list;
    };
    // Each list is longer than its limit: 600 shapes against 512, 5000 points against 4096, 100
    // colours against 64.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"shapes": [)" + many(R"({"type": "rectangle"})", 600) + "]}", "more than 512 shapes"},
        {R"({"type": "polygon", "points": [)" + many("[0, 0]", 5000) + "]}", "more than 4096 points"},
        {R"({"type": "ellipse", "gradient": {"colors": [)" + many(R"("#fff")", 100) + "]}}",
         "more than 64 colours"},
    };
    for (const auto& [json, expect] : cases) {
        test::CapturedLog captured;
        EXPECT_FALSE(Parse(json, captured).ok()) << expect;
        ASSERT_EQ(captured.ErrorCount(), 1) << expect;
        EXPECT_NE(captured.lines[0].find(expect), std::string::npos) << captured.lines[0];
    }
    // Softness as large as a sprite may have: the blur is cut to the surface and sums in 64 bits.
    test::CapturedLog captured;
    // On 256 pixels a unit is 0.256 pixels, so a softness of 10000 comes to 2560 pixels, ten times
    // the width of the surface. With the fill set to none, whatever is drawn comes from the
    // outline.
    ShapeSprite soft =
        Parse(R"({"size": [1000, 1000], "type": "ellipse", "fill": "none", "outline": "#ff0000",
                                "outlineWidth": 1000, "outlineSoftness": 10000})",
              captured);
    ASSERT_TRUE(soft.ok()) << captured.lines[0];
    Image image = soft.Rasterize(256, 256);
    // The blur may thin the alpha a great deal, so the test only asks that something is left.
    EXPECT_GT(image.At(128, 128).a, 0);
    // The colour must survive the blur: red stays nearly full however faint the pixel has become.
    EXPECT_GE(image.At(128, 128).r, 250);
}

}  // namespace
}  // namespace engine
