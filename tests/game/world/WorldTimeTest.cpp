/*
 * Checks the world clock and the fast-forward that moves it. The fixture leaves the clock at speed
 * 0, so it moves only when a test sets a time, a speed or a fast-forward. Observers are told once
 * per frame, but only those found by the last ReloadObservers, so a test calls that after creating
 * them.
 */
#include "game/world/WorldTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/world/World.h"
#include "game/world/TimeFastForward.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::Clock;

class RecordingObserver : public engine::Component, public game::ITimeObserver {
public:
    void OnTimeUpdated(Clock clock) override { seen.push_back(clock); }
    std::vector<Clock> seen;
};

class WorldTimeTest : public world_test::WorldFixture {};

// Uses a world of its own because the device time has to be set before the clock starts, and the
// fixture's clock already has. Of 19 days and 7:25:12.5 only 7:25:12 is kept: the day becomes 0
// and the half second is dropped.
TEST_F(WorldTimeTest, StartsOnDayZeroAtTheDevicesLocalTime) {
    testing_support::TestWorld other;
    other->time().SetLocalOffsetSeconds(0);
    other->time().SetUtcNow(19 * 86400.0 + 7 * 3600 + 25 * 60 + 12.5);
    auto* wt = other->CreateObject("World")->AddComponent<game::WorldTime>();
    wt->SetClockSpeed(0);
    other.Frames(1);
    Clock t = wt->GetTime();
    EXPECT_EQ(t.dayNumber(), 0);
    EXPECT_EQ(t.hour(), 7);
    EXPECT_EQ(t.minute(), 25);
    EXPECT_EQ(t.second(), 12);
    EXPECT_EQ(t.fraction(), 0);
}

// Each case starts from noon on day 5. 0.75 is 18:00, still ahead, so the day stays 5; 0.25 is
// 6:00, already past, so it becomes day 6. 0.5 is noon itself and also moves on a whole day.
TEST_F(WorldTimeTest, SetClockNeverRunsBackwards) {
    struct Case {
        double progress;
        int day, hour;
    } cases[] = {{0.25, 6, 6}, {0.75, 5, 18}, {0.5, 6, 12}, {0.0, 6, 0}};
    for (const auto& c : cases) {
        worldTime->SetTime(Clock(12, 0, 0, 0.0, 5));
        worldTime->SetClock(c.progress);
        Clock t = worldTime->GetTime();
        EXPECT_EQ(t.dayNumber(), c.day) << c.progress;
        EXPECT_EQ(t.hour(), c.hour) << c.progress;
        EXPECT_EQ(t.minute(), 0);
        EXPECT_EQ(t.fraction(), 0);
    }
}

TEST_F(WorldTimeTest, AdvancesBySpeedEachFrameAndTellsEveryObserverTheSameTime) {
    auto* a = tw->CreateObject("A")->AddComponent<RecordingObserver>();
    auto* b = tw->CreateObject("B")->AddComponent<RecordingObserver>();
    worldTime->ReloadObservers();
    worldTime->SetTime(Clock(10, 0, 0, 0.0, 0));
    worldTime->SetClockSpeed(game::WorldTime::FAST_CLOCK_SPEED);
    // One frame is 1/60 s, so at speed 500 the clock gains 500 / 60 = 8.33 s: second 8, fraction
    // 0.33.
    tw.Frames(1);
    ASSERT_EQ(a->seen.size(), 1u);
    ASSERT_EQ(b->seen.size(), 1u);
    EXPECT_EQ(a->seen[0].second(), 8);
    EXPECT_NEAR(a->seen[0].fraction(), 500.0 / 60 - 8, 1e-4);
    EXPECT_EQ(b->seen[0].second(), 8);

    // Standing still: the same time, still told every frame.
    worldTime->NormalizeClockSpeed();
    EXPECT_EQ(worldTime->GetCurrentClockSpeed(), 0);
    tw.Frames(3);
    ASSERT_EQ(a->seen.size(), 4u);
    EXPECT_EQ(a->seen[3], a->seen[1]);
    // The fraction is checked by itself, so the test does not depend on whether == compares it.
    EXPECT_EQ(a->seen[3].fraction(), a->seen[1].fraction());
}

// Taken as it is, -500 would turn 10:00 into 9:59:43 after two frames, which the hour check would
// catch. NaN and infinity must not reach the time either.
TEST_F(WorldTimeTest, ABadSpeedNeverRunsTheClockBackwards) {
    SetTime(10, 0);
    for (float speed :
         {-500.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        worldTime->SetClockSpeed(speed);
        tw.Frames(2);
        Clock t = worldTime->GetTime();
        EXPECT_EQ(t.hour(), 10) << speed;
        EXPECT_EQ(t.minute(), 0) << speed;
        EXPECT_EQ(t.dayNumber(), 0) << speed;
    }
}

TEST_F(WorldTimeTest, ReloadObserversReplacesTheListWithTheActiveOnes) {
    auto* a = tw->CreateObject("A")->AddComponent<RecordingObserver>();
    worldTime->ReloadObservers();
    tw.Frames(1);
    EXPECT_EQ(a->seen.size(), 1u);

    // Made after the search: nothing until the next one.
    auto* late = tw->CreateObject("Late")->AddComponent<RecordingObserver>();
    tw.Frames(1);
    EXPECT_TRUE(late->seen.empty());

    // Both halves of the replacement show in the counts: `a` stays at the 2 it had, and `late`
    // gets its first.
    a->object().SetActive(false);
    worldTime->ReloadObservers();
    tw.Frames(1);
    EXPECT_EQ(a->seen.size(), 2u);
    EXPECT_EQ(late->seen.size(), 1u);
}

TEST_F(WorldTimeTest, ADestroyedObserverIsSkipped) {
    auto* a = tw->CreateObject("A")->AddComponent<RecordingObserver>();
    worldTime->ReloadObservers();
    // No reload follows, so the clock's list was made while the observer was alive and the next
    // frames have to cope with its absence.
    tw->Destroy(&a->object());
    tw.Frames(2);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

class TimeFastForwardTest : public world_test::WorldFixture {};

// 19:00 plus 9 hours is 4:00 on day 1. The clock's own speed is 0, so nothing moves it off the
// exact target once the run is over.
TEST_F(TimeFastForwardTest, ReachesExactlyTheTargetHourAndCompletesOnce) {
    auto* ff = tw->CreateObject("Rooster")->AddComponent<game::TimeFastForward>();
    SetTime(19, 0);
    int completions = 0;
    ff->PerformFastForward([&] { ++completions; });
    EXPECT_TRUE(tw.HasLine("Move time by hours: 9"));
    EXPECT_FALSE(ff->allowFastForward);

    // A second request while it runs does nothing, and its completion never comes.
    int ignored = 0;
    ff->PerformFastForward([&] { ++ignored; });
    EXPECT_EQ(ff->alternations, 1);

    // Halfway through the 9 hours would be 23:30, hence hour 23 and still day 0.
    tw.Seconds(1);
    Clock mid = worldTime->GetTime();
    EXPECT_EQ(mid.dayNumber(), 0);
    EXPECT_GE(mid.hour(), 23);
    tw.Seconds(1.1f);
    Clock t = worldTime->GetTime();
    EXPECT_EQ(t.dayNumber(), 1) << t.ToString();
    EXPECT_EQ(t.hour(), 4) << t.ToString();
    EXPECT_EQ(t.minute(), 0) << t.ToString();
    EXPECT_EQ(t.second(), 0) << t.ToString();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ignored, 0);
    EXPECT_TRUE(ff->allowFastForward);

    tw.Seconds(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimeFastForwardTest, TakesTheAmountsInTurn) {
    auto* ff = tw->CreateObject("Rooster")->AddComponent<game::TimeFastForward>();
    SetTime(6, 0);
    const int expected[][2] = {{0, 15}, {1, 6}, {1, 15}};  // 9 h, then 15 h, then 9 h again
    for (const auto& e : expected) {
        ff->PerformFastForward();
        tw.Seconds(2.1f);
        Clock t = worldTime->GetTime();
        EXPECT_EQ(t.dayNumber(), e[0]) << t.ToString();
        EXPECT_EQ(t.hour(), e[1]) << t.ToString();
        EXPECT_EQ(t.minute(), 0) << t.ToString();
    }
    // Counts runs and does not wrap round with the two amounts.
    EXPECT_EQ(ff->alternations, 3);
    EXPECT_TRUE(tw.HasLine("Move time by hours: 15"));
}

// With nothing to choose from, the request has to leave the clock, the permission flag and the
// callback untouched, and log exactly one error.
TEST_F(TimeFastForwardTest, AnEmptyListOfAmountsIsReportedAndDoesNothing) {
    auto* ff = tw->CreateObject("Rooster")->AddComponent<game::TimeFastForward>();
    ff->alternatingSpeedUps.clear();
    SetTime(6, 0);
    bool completed = false;
    ff->PerformFastForward([&] { completed = true; });
    tw.Seconds(2.5f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(ff->allowFastForward);
    EXPECT_EQ(worldTime->GetTime().hour(), 6);
    EXPECT_EQ(tw.ErrorLines().size(), 1u);
}

}  // namespace
