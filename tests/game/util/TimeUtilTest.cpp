// Delayed and repeated actions: timing by game time, the leading edge, and owners that go away.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/RoutineRunner.h"
#include "game/util/TimeUtil.h"

using namespace engine;
using game::TimeUtil;
using testing_support::TestWorld;

namespace {

// Has no behaviour of its own: the tests need only a component that can own routines and whose
// object can be destroyed or deactivated.
class TimedOwner : public Component {};

struct TimeUtilTest : ::testing::Test {
    // Must stay declared before the two pointers: members initialise in declaration order, and
    // both initialisers use the world.
    TestWorld tw{{.registerGame = false}};
    Object* ownerObject = tw->CreateObject("TimedOwner");
    TimedOwner* owner = ownerObject->AddComponent<TimedOwner>();

    // Frames from now until fired becomes true (-1 if not within limit).
    int FramesUntil(const bool& fired, int limit) {
        // The frame runs before the flag is read, so 1 means the first frame after the call, and a
        // flag that was already set also gives 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            tw.Frames(1);
            if (fired) return i;
        }
        return -1;
    }
};

TEST_F(TimeUtilTest, AfterSecondsFiresOnceOnTheFrameTheTimeIsUp) {
    struct Case {
        float seconds;
        // Frame counts at 60 frames a second: 0.5 s is 30 frames. Zero and negative delays still
        // wait for the next frame.
        int frames;
    } cases[] = {{0.5f, 30}, {1.0f, 60}, {0.0f, 1}, {-2.0f, 1}};
    for (auto& c : cases) {
        int calls = 0;
        bool fired = false;
        TimeUtil::AfterSeconds(*owner, c.seconds, [&] {
            ++calls;
            fired = true;
        });
        EXPECT_FALSE(fired) << c.seconds << ": never inside the call";
        EXPECT_EQ(FramesUntil(fired, 200), c.frames) << c.seconds;
        // Long enough for a second firing to show up, even at the longest delay of 60 frames.
        tw.Frames(120);
        EXPECT_EQ(calls, 1) << c.seconds;
    }
    EXPECT_EQ(tw->routines().count(), 0u);
}

TEST_F(TimeUtilTest, AfterSecondsFollowsGameTime) {
    bool fired = false;
    // At half speed each frame adds half as much game time, so one game second takes 120 frames
    // instead of 60.
    tw->time().SetTimeScale(0.5f);
    TimeUtil::AfterSeconds(*owner, 1.0f, [&] { fired = true; });
    EXPECT_EQ(FramesUntil(fired, 300), 120);
}

TEST_F(TimeUtilTest, AnActionWhoseOwnerGoesNeverFires) {
    bool early = false, sameFrame = false, deactivated = false;
    TimeUtil::AfterSeconds(*owner, 0.5f, [&] { early = true; });

    Object* second = tw->CreateObject("Second");
    TimeUtil::AfterSeconds(*second->AddComponent<TimedOwner>(), 0.5f, [&] { sameFrame = true; });

    Object* third = tw->CreateObject("Third");
    TimeUtil::AfterSeconds(*third->AddComponent<TimedOwner>(), 0.5f, [&] { deactivated = true; });

    tw.Frames(10);
    tw->Destroy(ownerObject);
    // With the 10 frames before, this makes 29: the next frame is the 30th, when the 0.5 s actions
    // are due.
    tw.Frames(19);
    // Destroy asked for just before the frame the actions are due: teardown only comes at the end
    // of that frame, yet the action must not run.
    tw->Destroy(second);
    third->SetActive(false);
    tw.Frames(1);
    // Active again after the due frame: the action must have been dropped, not merely paused until
    // its owner returns.
    third->SetActive(true);
    tw.Frames(60);
    EXPECT_FALSE(early);
    EXPECT_FALSE(sameFrame);
    EXPECT_FALSE(deactivated);
}

TEST_F(TimeUtilTest, RepeatWithLeadingEdgeCallsAtOnceThenEveryPeriod) {
    std::vector<int64_t> callFrames;
    const int64_t start = tw->time().frameCount();
    TimeUtil::Repeat(
        *owner, 0.5f,
        [&] {
            callFrames.push_back(tw->time().frameCount() - start);
            // True asks for another call. The size is read after the push, so the third call
            // returns false and ends the repeat.
            return callFrames.size() < 3;
        },
        true);
    ASSERT_EQ(callFrames.size(), 1u) << "the leading call runs inside Repeat";
    tw.Frames(200);
    EXPECT_EQ(callFrames, (std::vector<int64_t>{0, 30, 60}));
    EXPECT_EQ(tw->routines().count(), 0u);
}

TEST_F(TimeUtilTest, RepeatWithoutLeadingEdgeWaitsThePeriodFirst) {
    std::vector<int64_t> callFrames;
    const int64_t start = tw->time().frameCount();
    TimeUtil::Repeat(
        *owner, 0.25f,
        [&] {
            callFrames.push_back(tw->time().frameCount() - start);
            return callFrames.size() < 2;
        },
        false);
    EXPECT_TRUE(callFrames.empty());
    // One frame short of the 15 that 0.25 s takes.
    tw.Frames(14);
    EXPECT_TRUE(callFrames.empty());
    tw.Frames(100);
    EXPECT_EQ(callFrames, (std::vector<int64_t>{15, 30}));
}

TEST_F(TimeUtilTest, RepeatThatStopsAtOnceEndsAfterOneMoreWait) {
    int calls = 0;
    TimeUtil::Repeat(
        *owner, 0.5f,
        [&] {
            ++calls;
            return false;
        },
        true);
    EXPECT_EQ(calls, 1);
    tw.Frames(29);
    EXPECT_EQ(tw->routines().count(), 1u) << "still waiting out the period";
    tw.Frames(1);
    EXPECT_EQ(tw->routines().count(), 0u);
    tw.Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimeUtilTest, RepeatStopsWithItsOwner) {
    int calls = 0;
    TimeUtil::Repeat(
        *owner, 0.1f, [&] { return ++calls < 100; }, true);
    tw.Frames(30);
    const int before = calls;
    EXPECT_GE(before, 4);
    tw->Destroy(ownerObject);
    tw.Frames(60);
    EXPECT_EQ(calls, before);
}

TEST_F(TimeUtilTest, UnstartedRoutinesRunOnTheOwnerTheCallerChooses) {
    bool fired = false;
    int repeats = 0;
    owner->StartRoutine(TimeUtil::AfterSecondsRoutine(0.2f, [&] { fired = true; }));
    // The condition holds on every call, so this repeat would not end by itself; the handle is
    // what stops it.
    RoutineHandle h = owner->StartRoutine(TimeUtil::RepeatRoutine(
        0.1f, [&] { return ++repeats > 0; }, true));
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(FramesUntil(fired, 60), 12);
    // The caller keeps the handle and may stop it early.
    owner->StopRoutine(h);
    // Read after the stop; the 30 frames that follow would hold about five more periods of 0.1 s.
    const int stoppedAt = repeats;
    tw.Frames(30);
    EXPECT_EQ(repeats, stoppedAt);
}

}  // namespace
