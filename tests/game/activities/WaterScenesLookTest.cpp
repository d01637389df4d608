// The spring and water scenes as they are drawn by day and by night in the seasons they can show:
// each loads, settles and draws without an error. With GROVE_RENDER_DUMP=<folder> the frames are
// kept as PNGs for looking at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "game/activities/ActivityWorld.h"

namespace {

struct Look {
    const char* scene;
    game::Season season;
    bool night;
    const char* file;
};

class WaterScenesLook : public activities_test::ActivityWorld, public ::testing::WithParamInterface<Look> {};

TEST_P(WaterScenesLook, DrawsWithoutAnError) {
    const Look& look = GetParam();
    engine::OffscreenDevice device(1280, 800, tw->log());
    if (!device.ok()) GTEST_SKIP() << "no offscreen surface";
    tw->SetScreenSize(1280, 800);
    season->SetInitialSeason(look.season);
    if (look.night) phaseOfDay->SetPhaseOfDay(game::PhaseOfDay::NIGHT, 0.5f);
    Open(look.scene);
    Seconds(8);  // past the season veil; drawing only the frames looked at keeps this quick
    tw->renderer().SetDevice(&device);
    Frames(2);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
    if (const char* dir = std::getenv("GROVE_RENDER_DUMP"); dir && *dir) {
        std::filesystem::create_directories(dir);
        device.SavePng(std::string(dir) + "/" + look.file + ".png", tw->log());
    }
    tw->renderer().SetDevice(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    DayAndNight, WaterScenesLook,
    ::testing::Values(Look{"SpringActivityScene", game::Season::SPRING, false, "spring_day"},
                      Look{"SpringActivityScene", game::Season::SPRING, true, "spring_night"},
                      Look{"WaterActivityScene", game::Season::SUMMER, false, "water_summer_day"},
                      Look{"WaterActivityScene", game::Season::FALL, true, "water_fall_night"},
                      Look{"WaterActivityScene", game::Season::WINTER, false, "water_winter_day"}),
    [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.file); });

}  // namespace
