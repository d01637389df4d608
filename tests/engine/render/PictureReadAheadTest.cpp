// A windowed run reads every picture file ahead on a thread, so no frame reads one when it first
// measures or shows it.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/World.h"

namespace engine {
namespace {

using testing_support::WriteFile;

TEST(PictureReadAheadTest, EveryPictureFileIsReadAheadAndWhatIsBrokenIsStillReportedInTheFrameThatUsesIt) {
    const auto content = testing_support::MakeTempDir("grove-read-ahead");
    WriteFile(content / "project.json", R"({"sortingLayers": ["Default"], "scenes": [],
        "screen": {"width": 160, "height": 100, "cameraSize": 5}})");
    WriteFile(content / "resources/Icons/Wide.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100"/></svg>)");
    WriteFile(content / "resources/Icons/Deep/Tall.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="300"><rect width="100" height="300"/></svg>)");
    WriteFile(content / "resources/Icons/Bad.svg", "<svg");
    {
        testing_support::TestWorld tw({.contentDir = content, .registerGame = false});
        tw->renderer().ReadPicturesAhead();
        tw->renderer().WaitForReadAhead();
        EXPECT_TRUE(tw.ErrorLines().empty());
        // Read and kept: the files are not needed any more.
        std::filesystem::remove_all(content / "resources/Icons");
        EXPECT_EQ(tw->renderer().sprites().Measure("Icons/Wide").size, Vec2(2, 1));
        EXPECT_EQ(tw->renderer().sprites().Measure("Icons/Deep/Tall").size, Vec2(1, 3));
        EXPECT_EQ(tw->renderer().sprites().cachedCount(), 0u) << "nothing rasterised";
        EXPECT_TRUE(tw->renderer().sprites().Measure("Icons/Bad").placeholder);
        EXPECT_EQ(tw.ErrorLines().size(), 1u);
    }
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace engine
