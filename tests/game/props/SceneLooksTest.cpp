// The props' scenes drawn by day and by night in each season they can show, with no "ERROR: "
// line. GROVE_RENDER_DUMP=folder keeps the pictures for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/activities/ActivityWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "game/world/PhaseOfDay.h"

namespace {

// Runs scenes on an offscreen device, one test per scene, season and time of day, and fails on any
// logged error. Each test attaches its device, sets season and phase before opening the scene,
// lets three seconds play and may then save the last picture.
struct Look {
    const char* scene;
    game::Season season;
    bool night;
};

class SceneLooks : public activities_test::ActivityWorld, public ::testing::WithParamInterface<Look> {};

TEST_P(SceneLooks, DrawsWithoutErrors) {
    const Look look = GetParam();
    engine::OffscreenDevice device(1280, 800, tw->log());
    // Must stop the test before the renderer is given the device, as a failed assert returns at
    // once and would skip the detaching at the end.
    ASSERT_TRUE(device.ok());
    tw->renderer().SetDevice(&device);
    season->SetInitialSeason(look.season);
    if (look.night) phaseOfDay->SetPhaseOfDay(game::PhaseOfDay::NIGHT, 0.5f);
    Open(look.scene);
    Seconds(3);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
    if (const char* dir = std::getenv("GROVE_RENDER_DUMP")) {
        // Indexed by the enum's value, so the order must match game::Season.
        static const char* seasons[] = {"spring", "summer", "fall", "winter"};
        const std::string file = std::string(dir) + "/" + look.scene + "-" +
                                 seasons[static_cast<int>(look.season)] + (look.night ? "-night" : "-day") + ".png";
        EXPECT_TRUE(device.SavePng(file, tw->log())) << file;
    }
    // The device is a local and dies with this function, while the world lives on until the
    // fixture is torn down.
    tw->renderer().SetDevice(nullptr);
}

// Test names must be unique and free of dashes, so the parts are simply joined, as in
// ShyFlySceneSummerNight. Two equal rows in the table would clash.
std::string LookName(const ::testing::TestParamInfo<Look>& info) {
    static const char* seasons[] = {"Spring", "Summer", "Fall", "Winter"};
    return std::string(info.param.scene) + seasons[static_cast<int>(info.param.season)] +
           (info.param.night ? "Night" : "Day");
}

const Look kLooks[] = {
    {"FallActivityScene", game::Season::FALL, false},
    {"FallActivityScene", game::Season::FALL, true},
    {"ShyFlyScene", game::Season::SPRING, false},
    {"ShyFlyScene", game::Season::SUMMER, false},
    {"ShyFlyScene", game::Season::SUMMER, true},
    {"ShyFlyScene", game::Season::FALL, false},
    {"ShyFlyScene", game::Season::WINTER, false},
    {"SummerActivityScene", game::Season::SUMMER, false},
    {"SummerActivityScene", game::Season::SUMMER, true},
    {"SummerActivityScene", game::Season::FALL, false},
    {"WormActivityScene", game::Season::SPRING, false},
    {"WormActivityScene", game::Season::SPRING, true},
    {"WormActivityScene", game::Season::FALL, false},
};

INSTANTIATE_TEST_SUITE_P(PropScenes, SceneLooks, ::testing::ValuesIn(kLooks), LookName);

}  // namespace
