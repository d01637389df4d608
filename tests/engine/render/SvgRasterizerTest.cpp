// SVG files rasterised into Images; broken files give an error line and the placeholder.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/render/SvgRasterizer.h"

namespace engine {
namespace {

using test::PixelIs;

// The two colours looked for in the placeholder, at pixels 0 and 4 of its top row.
constexpr Color32 Magenta{255, 0, 255, 255};
constexpr Color32 White{255, 255, 255, 255};

// A red disc on a transparent 40x20 canvas, with a blue square in its top-left corner.
constexpr const char* DiscSvg = R"(<?xml version="1.0"?>
<!-- a comment before the root -->
<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20" data-pivot="0.5 0">
  <circle cx="20" cy="10" r="8" fill="#ff0000"/>
  <rect x="0" y="0" width="4" height="4" fill="#0000ff"/>
</svg>
)";

TEST(SvgRasterizerTest, DrawsTheDocumentAtTheRequestedSize) {
    test::TempFolder folder;
    test::CapturedLog captured;
    std::string path = folder.File("Art/Disc.svg", DiscSvg);
    // Given a path and a log, the constructor reads a file; given a text, a name and a log, as in
    // later tests, it parses the text and uses the name in messages.
    SvgRasterizer svg(path, captured.log);
    ASSERT_TRUE(svg.ok());
    EXPECT_EQ(svg.intrinsicSize(), Vec2(40, 20));
    EXPECT_EQ(svg.RootAttribute("data-pivot"), "0.5 0");
    // The name is the tail of data-pivot, which a plain text search would wrongly match.
    EXPECT_FALSE(svg.RootAttribute("pivot"));  // only whole attribute names

    // Twice the intrinsic size: everything scales.
    Image image = svg.Rasterize(80, 40);
    test::Dump(image, "svg-disc");
    ASSERT_EQ(image.width(), 80);
    ASSERT_EQ(image.height(), 40);
    // At twice the size the disc's centre moves from (20, 10) to (40, 20) and its radius grows to
    // 16, so its top is at y 4 and (40, 3) is just outside. The square covers 8 x 8 pixels, which
    // takes in (3, 3).
    EXPECT_TRUE(PixelIs(image, 40, 20, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(image, 3, 3, {0, 0, 255, 255}));
    EXPECT_EQ(image.At(70, 5).a, 0);  // transparent outside the shapes
    EXPECT_EQ(image.At(40, 3).a, 0);
    // The disc's edge is antialiased and stored with straight alpha: partly covered, still red.
    bool sawEdge = false;
    // Row 10 is 10 pixels above the centre, so the disc's left edge crosses it near x = 40 -
    // sqrt(16 * 16 - 10 * 10), about 27.5, inside the range searched.
    for (int x = 20; x < 30; ++x) {
        Color32 c = image.At(x, 10);
        if (c.a > 20 && c.a < 235) {
            sawEdge = true;
            // With premultiplied alpha a half covered pixel would have a red of about 128 and fail
            // here.
            EXPECT_GT(c.r, 240) << "x " << x;
        }
    }
    EXPECT_TRUE(sawEdge);
    EXPECT_EQ(captured.ErrorCount(), 0);
}

TEST(SvgRasterizerTest, ViewBoxOnlyDocumentsTakeTheirSizeFromIt) {
    test::CapturedLog captured;
    SvgRasterizer svg(std::string_view(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 10">
        <rect width="30" height="10" fill="#00ff00"/></svg>)"),
                      "inline", captured.log);
    ASSERT_TRUE(svg.ok());
    EXPECT_EQ(svg.intrinsicSize(), Vec2(30, 10));
    EXPECT_TRUE(PixelIs(svg.Rasterize(30, 10), 15, 5, {0, 255, 0, 255}));
}

TEST(SvgRasterizerTest, BrokenOrMissingFilesGiveAnErrorAndThePlaceholder) {
    test::TempFolder folder;
    struct Case {
        const char* name;
        std::string path;
        const char* place;  // what the error line must also name
    };
    // The third field tells the failures apart: a parse error names a line, while an empty file
    // and one that cannot be opened have wordings of their own.
    Case cases[] = {
        {"unclosed tag",
         folder.File("Broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">\n  <rect width=\"4\"\n"),
         "line"},
        {"not xml", folder.File("Text.svg", "hello, I am not a picture"), "line"},
        {"empty", folder.File("Empty.svg", ""), "empty"},
        {"missing", (folder.path() / "Missing.svg").string(), "opened"},
    };
    for (const Case& c : cases) {
        test::CapturedLog captured;
        // Reading and drawing in one call. A failure still returns an image of the size asked for,
        // so the caller needs no separate path for it.
        Image image = SvgRasterizer::RasterizeFile(c.path, 32, 32, captured.log);
        EXPECT_EQ(captured.ErrorCount(), 1) << c.name;
        ASSERT_FALSE(captured.lines.empty()) << c.name;
        EXPECT_TRUE(captured.lines[0].starts_with("ERROR: ")) << captured.lines[0];
        EXPECT_NE(captured.lines[0].find(c.path), std::string::npos) << captured.lines[0];
        EXPECT_NE(captured.lines[0].find(c.place), std::string::npos) << c.name << ": " << captured.lines[0];
        ASSERT_EQ(image.width(), 32) << c.name;
        EXPECT_TRUE(PixelIs(image, 0, 0, Magenta)) << c.name;
        // A second colour four pixels along shows that this is the placeholder's pattern and not a
        // plain magenta fill.
        EXPECT_TRUE(PixelIs(image, 4, 0, White)) << c.name;
        if (std::string(c.name) == "unclosed tag") test::Dump(image, "svg-placeholder");
    }
}

TEST(SvgRasterizerTest, AbsurdSizesAreClampedNotAllocated) {
    test::CapturedLog captured;
    SvgRasterizer svg(std::string_view(DiscSvg), "disc", captured.log);
    // Zero and negative sides are raised to 1.
    Image tiny = svg.Rasterize(0, -5);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
    // Taken literally, 1 << 30 by 2 pixels at four bytes each would be 8 GiB; the width is cut to
    // 8192 at most.
    Image huge = svg.Rasterize(1 << 30, 2);
    EXPECT_LE(huge.width(), 8192);
}

TEST(SvgRasterizerTest, PicturesThatWouldCostTooMuchAreRefusedByName) {
    // Wraps a body in a valid 10 x 10 document, so that only the body can be the reason for a
    // refusal.
    auto svg = [](const std::string& body) {
        return R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)" + body + "</svg>";
    };
    std::string shapes;
    // One more than the limit in rects alone, so the count is exceeded whether or not the root is
    // included.
    for (int i = 0; i < 20001; ++i) shapes += R"(<rect width="1" height="1"/>)";
    // The second text is a comment of 5 << 20 = 5242880 spaces: it adds no elements, so only the
    // limit on bytes can refuse it.
    const std::pair<std::string, const char*> cases[] = {
        {svg(shapes), "more than 20000 elements"},
        {svg("<!--" + std::string(5 << 20, ' ') + "-->"), "bytes (at most"},
    };
    for (const auto& [text, expect] : cases) {
        test::CapturedLog captured;
        SvgRasterizer picture(std::string_view(text), "Art/Costly", captured.log);
        EXPECT_FALSE(picture.ok());
        ASSERT_EQ(captured.ErrorCount(), 1);
        EXPECT_NE(captured.lines[0].find("'Art/Costly' is refused"), std::string::npos) << captured.lines[0];
        EXPECT_NE(captured.lines[0].find(expect), std::string::npos) << captured.lines[0];
    }
    // Just below the count is fine.
    shapes.clear();
    for (int i = 0; i < 100; ++i) shapes += R"(<rect width="1" height="1"/>)";
    test::CapturedLog captured;
    // The text is a temporary that lives to the end of this statement, as does the rasteriser, so
    // ok() is read within it.
    EXPECT_TRUE(SvgRasterizer(svg(shapes), "Art/Fine", captured.log).ok());
    EXPECT_EQ(captured.ErrorCount(), 0);
}

}  // namespace
}  // namespace engine
