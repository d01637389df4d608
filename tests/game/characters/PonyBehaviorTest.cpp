// The pony led by a drag: speeds and states from the drag's delta, the left limit, taps with their
// cooldown, and the footsteps of its animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "TestSkeleton.h"
#include "TestWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/characters/PonyBehavior.h"
#include "game/input/DraggableMovementBehavior.h"

namespace {

using game::PonyBehavior;
using State = PonyBehavior::State;

class PonyTest : public ::testing::Test {
protected:
    PonyTest() {
        limit = tw->CreateObject("PonyLeftLimit");
        limit->SetPosition({-10, 0, 0});
        ponyObject = tw->CreateObject("Pony");
        skeleton = testing_support::AddTestSkeleton(
            *ponyObject,
            {"idle", "walking", "walking_backwards", "running", "eating", "reaction_happy", "reaction_happy_2"}, 1);
        voice = ponyObject->AddComponent<engine::AudioSource>();
        voice->clip = "Sounds/Pony/Neigh";
        steps = tw->CreateObject("FootSteps", ponyObject)->AddComponent<engine::AudioSource>();
        drag = ponyObject->AddComponent<game::DraggableMovementBehavior>();
        pony = ponyObject->AddComponent<PonyBehavior>();
        pony->minimumPositionIndicator = limit;
        pony->footStepSource = steps;
        pony->stepAudioClips = {"Sounds/Pony/Step1", "Sounds/Pony/Step2"};
        pony->doubleStepClip = "Sounds/Pony/DoubleStep";
        tw.Frames(1);
    }
    float X() const { return ponyObject->position().x; }
    std::string Animation() const { return std::string(skeleton->CurrentAnimationName(0)); }

    testing_support::TestWorld tw;
    engine::Object* limit = nullptr;
    engine::Object* ponyObject = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    engine::AudioSource* voice = nullptr;
    engine::AudioSource* steps = nullptr;
    game::DraggableMovementBehavior* drag = nullptr;
    PonyBehavior* pony = nullptr;
};

TEST_F(PonyTest, DragDeltaGivesSpeedStateAndAnimationPace) {
    struct Case {
        float delta;
        float velocity;
        State state;
        const char* animation;
        float timeScale;
    };
    const Case cases[] = {
        {0.1f, 4, State::WALKING, "walking", 2},
        {0.5f, 20, State::RUNNING, "running", 1.5f},
        {2.0f, 20, State::RUNNING, "running", 1.5f},
        {-1, -10, State::WALKING_BACKWARDS, "walking_backwards", 5},
        {0.01f, 0.4f, State::WALKING, "walking", 0.2f},
        {0.005f, 0.2f, State::IDLE, "idle", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        ponyObject->SetPosition({0, 0, 0});
        pony->OnDraggableMovement(*drag, {c.delta, 0.3f});
        EXPECT_FLOAT_EQ(pony->velocityX, c.velocity);
        tw.Frames(60);
        EXPECT_EQ(pony->CurrentState(), c.state);
        EXPECT_EQ(Animation(), c.animation);
        EXPECT_NEAR(skeleton->timeScale, c.timeScale, 1e-4);
        const float moved = c.state == State::IDLE ? 0 : c.velocity;
        EXPECT_NEAR(X(), moved, 0.05f * std::max(1.0f, std::fabs(moved))) << "one second of movement";
        pony->OnDraggableMovementEnded(*drag);
        EXPECT_EQ(pony->CurrentState(), State::IDLE);
        EXPECT_EQ(pony->velocityX, 0);
        EXPECT_EQ(pony->walkingAnimationTimeScale, 1);
    }
}

TEST_F(PonyTest, NeverWalksBackwardsPastItsLeftLimit) {
    ponyObject->SetPosition({-8, 0, 0});
    pony->OnDraggableMovement(*drag, {-1, 0});  // 10 units a second backwards, held
    tw.Seconds(1);
    EXPECT_FLOAT_EQ(X(), -10) << "stopped at the limit, not a frame past it";
    pony->OnDraggableMovement(*drag, {-1, 0});
    tw.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(), -10) << "at the limit a backward drag goes nowhere";
    ponyObject->SetPosition({-12, 0, 0});  // put there, as a scene may start it
    pony->OnDraggableMovement(*drag, {-1, 0});
    EXPECT_EQ(pony->velocityX, 0) << "left of the limit a backward drag gives no speed";
    pony->OnDraggableMovement(*drag, {0.1f, 0});
    tw.Seconds(0.5f);
    EXPECT_GT(X(), -12) << "forward is always allowed";
}

TEST_F(PonyTest, TapsReactOnceInTheirCooldown) {
    pony->OnTouchUp(false);
    EXPECT_EQ(pony->CurrentState(), State::IDLE) << "a touch that is no tap does nothing";
    pony->OnTouchUp(true);
    EXPECT_EQ(pony->CurrentState(), State::REACTION_HAPPY_1);
    EXPECT_EQ(Animation(), "reaction_happy");
    EXPECT_TRUE(voice->IsPlaying());
    voice->Stop();
    tw.Seconds(1.5f);  // the reaction (1 s at time scale 0.75) completes into idle
    EXPECT_EQ(pony->CurrentState(), State::IDLE);
    pony->OnTouchUp(true);
    EXPECT_EQ(pony->CurrentState(), State::IDLE) << "within 3 s of the first tap";
    EXPECT_FALSE(voice->IsPlaying());
    tw.Seconds(1.6f);
    pony->OnTouchUp(true);
    EXPECT_EQ(pony->CurrentState(), State::REACTION_HAPPY_1) << "after the cooldown";
}

TEST_F(PonyTest, FootstepsTakeTurnsAndDoubleStepsOnlyWhenRunning) {
    pony->OnAnimationEvent("footstep_slow");
    EXPECT_EQ(steps->clip, "Sounds/Pony/Step2") << "the count is raised before it picks";
    pony->OnAnimationEvent("footstep_slow");
    EXPECT_EQ(steps->clip, "Sounds/Pony/Step1");
    pony->OnAnimationEvent("feet_hit_ground");
    EXPECT_EQ(steps->clip, "Sounds/Pony/Step1") << "not running";
    pony->OnDraggableMovement(*drag, {1, 0});
    tw.Frames(2);
    ASSERT_EQ(pony->CurrentState(), State::RUNNING);
    pony->OnAnimationEvent("feet_hit_ground");
    EXPECT_EQ(steps->clip, "Sounds/Pony/DoubleStep");

    pony->stepAudioClips.clear();
    steps->Stop();
    pony->OnAnimationEvent("footstep_slow");
    EXPECT_FALSE(steps->IsPlaying()) << "no step clips, no sound";
    EXPECT_EQ(pony->footStepCount, 3);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

}  // namespace
