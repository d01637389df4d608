// Pixels, alpha conversions and PNG files.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "RenderTestUtil.h"
#include "engine/render/Image.h"
#include "engine/render/ImageFile.h"

namespace engine {
namespace {

// Checks that pixels keep their values through PNG files, alpha conversions and reuse of an
// image's storage. Files go to a temporary folder and messages to a captured log, so tests can
// count errors as well as compare pixels. The round trip's alpha runs from 0 to 240, and pixel (0,
// 0) keeps its blue of 77 under zero alpha, so saving must not drop hidden colour.
TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    test::TempFolder folder;
    test::CapturedLog captured;
    Image image(17, 9);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.Set(x, y,
                      {static_cast<uint8_t>(x * 15), static_cast<uint8_t>(y * 28), 77,
                       static_cast<uint8_t>((x + y) * 10)});
    std::string path = (folder.path() / "round.png").string();
    ASSERT_TRUE(SavePng(image, path, captured.log));
    auto loaded = LoadImageFile(path, captured.log);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(*loaded == image);
    EXPECT_EQ(captured.ErrorCount(), 0);
}

TEST(ImageTest, FileFaultsAreErrorsNotCrashes) {
    test::TempFolder folder;
    test::CapturedLog captured;
    EXPECT_FALSE(LoadImageFile((folder.path() / "none.png").string(), captured.log));
    EXPECT_FALSE(LoadImageFile(folder.File("junk.png", "not a png"), captured.log));
    EXPECT_FALSE(SavePng(Image(4, 4), (folder.path() / "no/such/dir/x.png").string(), captured.log));
    // The folder exists here, so it is the empty image itself that must be refused.
    EXPECT_FALSE(SavePng(Image(), (folder.path() / "empty.png").string(), captured.log));
    EXPECT_EQ(captured.ErrorCount(), 4);
    // Every captured line must name the path, so a message logged without it fails here too.
    for (const auto& line : captured.lines)
        EXPECT_NE(line.find(folder.path().string()), std::string::npos) << line;
}

TEST(ImageTest, PremultipliedPixelsComeBackStraight) {
    // Premultiplied ARGB words as cairo writes them: half-transparent red is 0x80800000.
    uint32_t words[3] = {0x80800000u, 0xff00ff00u, 0x00000000u};
    Image image(3, 1);
    // Copies the words raw, which needs four bytes a pixel and no gap between them.
    std::memcpy(image.data(), words, sizeof words);
    image.ConvertFromPremultipliedArgb32();
    // Red comes back as 128 * 255 / 128 = 255, with alpha left at 128.
    EXPECT_TRUE(test::PixelIs(image, 0, 0, {255, 0, 0, 128}, 1));
    EXPECT_TRUE(test::PixelIs(image, 1, 0, {0, 255, 0, 255}, 0));
    EXPECT_TRUE(test::PixelIs(image, 2, 0, {0, 0, 0, 0}, 0));

    Image round(1, 1, {200, 100, 50, 200});
    round.Premultiply();
    // 200 * 200 / 255 is 156.9, stored as 157.
    EXPECT_TRUE(test::PixelIs(round, 0, 0, {157, 78, 39, 200}, 1));
    round.Unpremultiply();
    // Rounding to bytes loses a little: 78 * 255 / 200 gives 99.45, not 100, hence the wider
    // tolerance.
    EXPECT_TRUE(test::PixelIs(round, 0, 0, {200, 100, 50, 200}, 2));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A picture starts transparent whether its storage is new or reused from a larger one that held
// other pixels, and a fill of another colour is written.
TEST(ImageTest, ResetPicturesStartAsAsked) {
    Image image(8, 8, {10, 20, 30, 40});
    for (auto [w, h, fill] : {std::tuple{4, 4, Color32{0, 0, 0, 0}}, std::tuple{64, 32, Color32{0, 0, 0, 0}},
                              std::tuple{16, 16, Color32{1, 2, 3, 4}}, std::tuple{600, 600, Color32{0, 0, 0, 0}},
                              std::tuple{600, 600, Color32{9, 9, 9, 9}}, std::tuple{2, 2, Color32{0, 0, 0, 0}}}) {
        // Dirties the storage first, so pixels that Reset leaves behind show up.
        image.Fill({200, 100, 50, 255});
        image.Reset(w, h, fill);
        ASSERT_EQ(image.width(), w);
        bool all = true;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) all = all && image.At(x, y) == fill;
        EXPECT_TRUE(all) << w << "x" << h;
    }
    EXPECT_EQ(Image(3, 3), Image(3, 3, {0, 0, 0, 0}));
}

}  // namespace
}  // namespace engine
