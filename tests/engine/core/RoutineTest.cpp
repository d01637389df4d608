// Routines: first step at once, waits by game time, nesting, stopping, owners.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/RoutineRunner.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Starts coroutines on a component, steps a test world frame by frame and checks in which frame
// each step runs. The routines write through pointers to locals of the test, so those locals must
// outlive the last frame stepped. Owner adds nothing to Component; it only gives the routines
// something to belong to.
class Owner : public Component {};

// Stores the game time of its resumption; the tests preset -1, so an untouched value means it
// still waits.
Routine WaitThenMark(float seconds, double* at, World* w) {
    co_await Seconds(seconds);
    *at = w->time().time();
}

Routine Inner(int* steps) {
    ++*steps;
    co_await NextFrame();
    ++*steps;
}

Routine Outer(int* steps, bool* done) {
    co_await Inner(steps);
    co_await Inner(steps);
    *done = true;
}

Routine StepsForever(int* count) {
    for (;;) {
        ++*count;
        co_await NextFrame();
    }
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine failure");
}

struct RoutineTest : ::testing::Test {
    TestWorld tw{{.registerGame = false}};
    Owner* owner = tw->CreateObject("Owner")->AddComponent<Owner>();
};

TEST_F(RoutineTest, WaitsResumeOnTheFirstFrameAtOrAfterTheTime) {
    struct Case {
        float seconds;
        int frames;  // frames after the start until it resumes
    } cases[] = {{0.5f, 30}, {0.3f, 18}, {0.0f, 1}, {-1.0f, 1}, {0.01f, 1}, {0.02f, 2}};
    // A frame is 1/60 s, so 0.02 s is 1.2 frames and resumes on the second. Zero and negative
    // waits still cost one frame.
    for (auto& c : cases) {
        double at = -1;
        double start = tw.now();
        owner->StartRoutine(WaitThenMark(c.seconds, &at, &tw.world()));
        EXPECT_EQ(at, -1) << c.seconds << " must not resume inside the starting call";
        tw.Frames(c.frames - 1);
        EXPECT_EQ(at, -1) << c.seconds;
        tw.Frames(1);
        EXPECT_NEAR(at - start, c.frames / 60.0, 1e-6) << c.seconds;
    }
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNestedRoutinesRunInTurn) {
    int steps = 0;
    bool done = false;
    owner->StartRoutine(Outer(&steps, &done));
    EXPECT_EQ(steps, 1);
    tw.Frames(1);
    EXPECT_EQ(steps, 3);  // inner one ends, the second begins in the same frame
    // The second Inner takes its last step, then Outer finishes and leaves the runner empty.
    tw.Frames(1);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(done);
    EXPECT_EQ(tw->routines().count(), 0u);
}

TEST_F(RoutineTest, StopAndOwnerDestructionEndTheRoutine) {
    int a = 0, b = 0;
    RoutineHandle h = owner->StartRoutine(StepsForever(&a));
    Object* other = tw->CreateObject("Other");
    other->AddComponent<Owner>()->StartRoutine(StepsForever(&b));
    tw.Frames(2);
    // One step inside StartRoutine and one in each of the two frames.
    EXPECT_EQ(a, 3);
    owner->StopRoutine(h);
    tw->Destroy(other);
    tw.Frames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);  // its owner is being destroyed: it never runs again, even before the frame ends
    EXPECT_EQ(tw->routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatThrowsIsLoggedAndDropped) {
    owner->StartRoutine(Throws());
    // The first frame resumes it and it throws; the second shows that the error is not logged
    // again.
    tw.Frames(2);
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("routine failure"), std::string::npos);
    EXPECT_EQ(tw->routines().count(), 0u);
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
    int a = 0;
    owner->object().SetActive(false);
    // The returned handle is false, and not even the first step ran.
    EXPECT_FALSE(owner->StartRoutine(StepsForever(&a)));
    EXPECT_EQ(a, 0);
}

TEST_F(RoutineTest, WaitsFollowTheTimeScale) {
    double at = -1;
    tw->time().SetTimeScale(0.5f);
    double start = tw.now();
    owner->StartRoutine(WaitThenMark(0.5f, &at, &tw.world()));
    // At half speed 59 frames are about 0.492 s of game time; the 60th completes the 0.5 s.
    tw.Frames(59);
    EXPECT_EQ(at, -1);
    tw.Frames(1);
    EXPECT_NEAR(at - start, 0.5, 1e-6);
}

}  // namespace
