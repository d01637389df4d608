// The clock and its bear in the tree friend's scene: holding the clock winds the world clock
// ever faster up to a cap, a tap gives an hour's burst, the hands follow the time, and the bear
// shows each new hour on a 12-hour dial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/ClockBearScript.h"
#include "game/world/ClockObjectScript.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

// Opens the tree friend's scene for each test and drives its clock by touch or by setting the
// world time directly. Simulated frames carry each change from the input or the world clock to the
// clock object and the bear, so a test runs at least one frame before it reads a result. SetUp
// must find both scripts and bring the clock back to normal speed first, because the tests compare
// against that speed.
class ClockBearTest : public ActivityWorld {
protected:
    void SetUp() override {
        Open("TreeFriendScene");
        clock = tw->FindObjectOfType<game::ClockObjectScript>();
        bear = tw->FindObjectOfType<game::ClockBearScript>();
        ASSERT_TRUE(clock && bear);
        Seconds(1);
        worldTime->NormalizeClockSpeed();
        // Touches take screen coordinates, so the clock's world position goes through the main
        // camera.
        at = ScreenOf(clock->object().position().xy());
    }
    float Speed() { return worldTime->GetCurrentClockSpeed(); }
    game::ClockObjectScript* clock = nullptr;
    game::ClockBearScript* bear = nullptr;
    engine::Vec2 at;
};

TEST_F(ClockBearTest, HoldingWindsEverFasterUpToTheCapAndLettingGoStopsIt) {
    tw->input().TouchDown(1, at);
    Frames(1);
    // The first frame may already add 700/60, about 12, which the tolerance of 15 allows.
    EXPECT_NEAR(Speed(), 1000, 15);
    // 700 faster each second held, capped at 3000 from about 2.86 s on.
    for (const auto& [seconds, speed] : std::vector<std::pair<float, float>>{{1, 1700}, {2, 2400}, {3, 3000}, {5, 3000}}) {
        while (tw.now() - clock->clockSpeedUpStartTime < seconds - 1e-3) Frames(1);
        // The wait counts from the clock's own start time, and its 1 ms slack keeps rounding from
        // costing another frame. After 2 s: 1000 + 2 * 700 = 2400; after 3 s, 3100 is cut to 3000.
        EXPECT_NEAR(Speed(), speed, 15) << "after " << seconds << " s";
    }
    tw->input().TouchUp(1, at);
    Frames(1);
    EXPECT_EQ(Speed(), worldTime->GetNormalizedClockSpeed());
    EXPECT_FALSE(clock->clockSpeedUpEnabled);
}

TEST_F(ClockBearTest, ATapGivesABurstOfAboutAnHourAndThenTheNormalSpeed) {
    const double before = worldTime->GetTime().GetNumberOfDays();
    TapWorld(clock->object().position().xy());
    EXPECT_EQ(Speed(), game::ClockObjectScript::TAP_CLOCK_SPEED);
    Seconds(0.8f);
    EXPECT_EQ(Speed(), game::ClockObjectScript::TAP_CLOCK_SPEED);
    // Together with the 0.8 s above, this places the burst's end between about 0.8 and 0.95 s
    // after the tap.
    Seconds(0.15f);
    EXPECT_EQ(Speed(), worldTime->GetNormalizedClockSpeed());
    const double hours = (worldTime->GetTime().GetNumberOfDays() - before) * 24;
    EXPECT_NEAR(hours, 1.0, 0.1);

    // Switched off, touches change nothing.
    clock->manualSpeedUpAllowed = false;
    TapWorld(clock->object().position().xy());
    EXPECT_EQ(Speed(), worldTime->GetNormalizedClockSpeed());
}

TEST_F(ClockBearTest, TheHandsFollowTheTimeAndTheBearShowsEachNewHour) {
    worldTime->SetTime(game::Clock(3, 0, 0, 0.0, 0));
    Frames(1);
    // fmod keeps the sign, so a turn is added before the second fmod: -90 becomes 270, and 725
    // becomes 5.
    auto wrapped = [](float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); };
    EXPECT_NEAR(wrapped(clock->hourHand->localRotation()), 0, 0.5f) << "three o'clock";
    // Measures the shorter way round, so 359.8 counts as 0.2 from upright.
    EXPECT_NEAR(std::fmin(wrapped(clock->minuteHand->localRotation()), 360 - wrapped(clock->minuteHand->localRotation())), 0, 0.5f);
    worldTime->SetTime(game::Clock(15, 0, 0, 0.0, 0));
    Frames(1);
    EXPECT_NEAR(wrapped(clock->hourHand->localRotation()), 0, 0.5f) << "the same place at 15:00";

    for (const auto& [hour, shown] : std::vector<std::pair<int, int>>{{23, 11}, {0, 12}, {1, 1}, {12, 12}, {13, 1}}) {
        worldTime->SetTime(game::Clock(hour, 0, 0, 0.0, hour == 0 ? 1 : 0));
        Frames(1);
        EXPECT_EQ(bear->lastShownNumber, shown) << hour << ":00";
    }
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(ClockBearTest, TheHourNumberFadesBeforeItLeavesTheTopOfTheView) {
    // The view of the tree friend's scene is 30 units high about the camera at y = 0.
    worldTime->SetClockSpeed(game::WorldTime::FAST_CLOCK_SPEED);
    float highest = -100;
    int seen = 0;
    for (int f = 0; f < 60 * 20; ++f) {
        Frames(1);
        for (engine::Object* o : tw->RootObjects()) {
            if (o->name() != "HourNumber" || o->isDestroying()) continue;
            auto* sprite = o->GetComponent<engine::SpriteRenderer>();
            // A number this faint counts as gone, so it may pass the edge.
            if (!sprite || sprite->color.a < 0.05f) continue;
            ++seen;
            // Top edge from the centre: y 12 with height 2 at scale 1.5 gives 13.5.
            highest = std::max(highest, o->position().y + 0.5f * sprite->size.y * o->lossyScale().y);
        }
    }
    // Without this check, highest would stay at -100 and the next one would pass with nothing
    // shown.
    EXPECT_GT(seen, 0) << "no hour was shown in 20 s of the fast clock";
    EXPECT_LT(highest, 15.0f) << "the number's top leaves the view";
}

}  // namespace
}  // namespace activities_test
