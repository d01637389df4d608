// The pony led by a drag: speeds and states from the drag's delta, the left limit, taps with their
// cooldown, and the footsteps of its animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "TestSkeleton.h"
#include "TestWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/characters/EatRegionTriggerBehavior.h"
#include "game/characters/IEatableObject.h"
#include "game/characters/PonyBehavior.h"
#include "game/input/DraggableMovementBehavior.h"

namespace {

// Food that is edible but cannot be bitten, as a ground prop.
class Unbitable : public engine::Component, public game::IEatableObject {
public:
    // SupportsBiting is not overridden here, so the interface's default answer stands; that
    // default is what the ground prop test relies on.
    bool IsEdible() const override { return true; }
    // The collider is looked up on each call and not stored, so a test may add it before or after
    // this component.
    engine::Collider* GetEatableCollider() const override { return GetComponent<engine::Collider>(); }
    // The interface method is const but hands out a mutable object, hence the const_cast.
    engine::Object& GetEatableTransform() const override { return const_cast<Unbitable*>(this)->object(); }
};

// Food eaten in three bites, as an apple.
class Bitable : public Unbitable {
public:
    int bites = 0;
    // Empty until somebody sets it, which is why CrunchOnce checks it before the call.
    EatingFinished finished;
    bool IsEdible() const override { return bites < 3; }
    bool SupportsBiting() const override { return true; }
    void CrunchOnce() override {
        // The count is raised before the comparison, so the callback runs on the third bite
        // exactly; a fourth crunch would count but not report again.
        if (++bites == 3 && finished) finished(*this);
    }
    void SetEatingFinishedAction(EatingFinished f) override { finished = std::move(f); }
};

using game::PonyBehavior;
using PonyState = PonyBehavior::State;

// Each test gets a fresh world with a fully wired pony. The tests call its input and animation
// handlers directly and then run frames, so no real touch or skeleton event is needed.
class PonyTest : public ::testing::Test {
protected:
    PonyTest() {
        limit = tw->CreateObject("PonyLeftLimit");
        // The backward drag tests depend on this x of -10.
        limit->SetPosition({-10, 0, 0});
        ponyObject = tw->CreateObject("Pony");
        // The skeleton goes on before PonyBehavior and must offer each animation name the tests
        // expect.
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
        // Two clips are enough to show the alternation: an odd count picks the second, an even
        // count the first.
        pony->stepAudioClips = {"Sounds/Pony/Step1", "Sounds/Pony/Step2"};
        pony->doubleStepClip = "Sounds/Pony/DoubleStep";
        engine::Object* area = tw->CreateObject("EatArea", ponyObject);
        // With the pony at the origin, this box of side 1 spans x from 0.5 to 1.5, so food placed
        // at x = 1 lies inside it.
        area->SetLocalPosition({1, 0, 0});
        auto* box = area->AddComponent<engine::BoxCollider2D>();
        box->size = {1, 1};
        box->isTrigger = true;
        pony->eatRegionTrigger = area->AddComponent<game::EatRegionTriggerBehavior>();
        // One frame runs after all references are set, so the components are up before a test body
        // begins.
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

// Speed is the x delta times 40, held between -10 and 20: 0.1 gives 4, while 2.0 would give 80 and
// is cut to 20. The walking pace is half the speed either way, so -10 plays at 5.
TEST_F(PonyTest, DragDeltaGivesSpeedStateAndAnimationPace) {
    struct Case {
        float delta;
        float velocity;
        PonyState state;
        const char* animation;
        float timeScale;
    };
    const Case cases[] = {
        {0.1f, 4, PonyState::WALKING, "walking", 2},
        {0.5f, 20, PonyState::RUNNING, "running", 1.5f},
        {2.0f, 20, PonyState::RUNNING, "running", 1.5f},
        {-1, -10, PonyState::WALKING_BACKWARDS, "walking_backwards", 5},
        {0.01f, 0.4f, PonyState::WALKING, "walking", 0.2f},
        {0.005f, 0.2f, PonyState::IDLE, "idle", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        // Starting from 0 makes the final x equal to the speed after one second. The -10 case then
        // ends exactly on the left limit and is not cut short.
        ponyObject->SetPosition({0, 0, 0});
        // The y delta of 0.3 must have no influence on the speed.
        pony->OnDraggableMovement(*drag, {c.delta, 0.3f});
        EXPECT_FLOAT_EQ(pony->velocityX, c.velocity);
        tw.Frames(60);
        EXPECT_EQ(pony->CurrentState(), c.state);
        EXPECT_EQ(Animation(), c.animation);
        EXPECT_NEAR(skeleton->timeScale, c.timeScale, 1e-4);
        // A delta of 0.005 still stores a speed of 0.2, but in IDLE the pony must not move, so the
        // expected distance is 0.
        const float moved = c.state == PonyState::IDLE ? 0 : c.velocity;
        // The tolerance is 5% of the distance but at least 0.05: 1 unit for a run of 20, 0.05 for
        // a creep of 0.4.
        EXPECT_NEAR(X(), moved, 0.05f * std::max(1.0f, std::fabs(moved))) << "one second of movement";
        pony->OnDraggableMovementEnded(*drag);
        EXPECT_EQ(pony->CurrentState(), PonyState::IDLE);
        EXPECT_EQ(pony->velocityX, 0);
        EXPECT_EQ(pony->walkingAnimationTimeScale, 1);
    }
}

TEST_F(PonyTest, NeverWalksBackwardsPastItsLeftLimit) {
    // Two units from the limit, a speed of 10 covers the gap in 0.2 s; without the limit the pony
    // would be at -18 after the second.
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

// The taps fall at 0, 1.5 and 3.1 s. The last one works only if the refused tap in the middle did
// not restart the 3 s cooldown.
TEST_F(PonyTest, TapsReactOnceInTheirCooldown) {
    pony->OnTouchUp(false);
    EXPECT_EQ(pony->CurrentState(), PonyState::IDLE) << "a touch that is no tap does nothing";
    pony->OnTouchUp(true);
    EXPECT_EQ(pony->CurrentState(), PonyState::REACTION_HAPPY_1);
    EXPECT_EQ(Animation(), "reaction_happy");
    EXPECT_TRUE(voice->IsPlaying());
    // Silenced here so that the later check proves the refused tap started no new neigh, whatever
    // the clip's length.
    voice->Stop();
    tw.Seconds(1.5f);  // the reaction (1 s at time scale 0.75) completes into idle
    EXPECT_EQ(pony->CurrentState(), PonyState::IDLE);
    pony->OnTouchUp(true);
    EXPECT_EQ(pony->CurrentState(), PonyState::IDLE) << "within 3 s of the first tap";
    EXPECT_FALSE(voice->IsPlaying());
    tw.Seconds(1.6f);
    pony->OnTouchUp(true);
    EXPECT_EQ(pony->CurrentState(), PonyState::REACTION_HAPPY_1) << "after the cooldown";
}

TEST_F(PonyTest, FootstepsTakeTurnsAndDoubleStepsOnlyWhenRunning) {
    pony->OnAnimationEvent("footstep_slow");
    EXPECT_EQ(steps->clip, "Sounds/Pony/Step2") << "the count is raised before it picks";
    pony->OnAnimationEvent("footstep_slow");
    EXPECT_EQ(steps->clip, "Sounds/Pony/Step1");
    pony->OnAnimationEvent("feet_hit_ground");
    EXPECT_EQ(steps->clip, "Sounds/Pony/Step1") << "not running";
    // A delta of 1 is held to a speed of 20, which is running; the frames that follow let the
    // state catch up.
    pony->OnDraggableMovement(*drag, {1, 0});
    tw.Frames(2);
    ASSERT_EQ(pony->CurrentState(), PonyState::RUNNING);
    pony->OnAnimationEvent("feet_hit_ground");
    EXPECT_EQ(steps->clip, "Sounds/Pony/DoubleStep");

    pony->stepAudioClips.clear();
    // The double step may still be sounding and would hide the result of the next check.
    steps->Stop();
    pony->OnAnimationEvent("footstep_slow");
    EXPECT_FALSE(steps->IsPlaying()) << "no step clips, no sound";
    // Three slow steps were sent. The double steps do not count, and the step without clips still
    // does.
    EXPECT_EQ(pony->footStepCount, 3);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(PonyTest, EatsWhatCanBeBittenOnlyWhileIdle) {
    engine::Object* apple = tw->CreateObject("Apple");
    apple->SetPosition({1, 0, 0});
    // Without gravity the apple stays at the height of the eat area.
    apple->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
    apple->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    auto* food = apple->AddComponent<Bitable>();
    // At 0.4 units a second, five frames move the pony about 0.03 units, so the apple stays within
    // reach.
    pony->OnDraggableMovement(*drag, {0.01f, 0});  // creeping: walking, not eating
    tw.Frames(5);
    EXPECT_EQ(pony->CurrentState(), PonyState::WALKING);
    pony->OnDraggableMovementEnded(*drag);
    tw.Frames(3);
    ASSERT_EQ(pony->CurrentState(), PonyState::EATING) << "idle again with the apple still in its mouth";
    EXPECT_TRUE(tw.HasLine("Pony: Edible object in trigger"));
    EXPECT_EQ(Animation(), "eating");
    // The third crunch makes the food report that it is finished, and the state is checked with no
    // frame between, so the pony must leave EATING inside that event.
    for (int bite = 0; bite < 3; ++bite) pony->OnAnimationEvent("eating_crunch");
    EXPECT_EQ(food->bites, 3);
    EXPECT_EQ(pony->CurrentState(), PonyState::IDLE) << "eaten up";
    // The apple still lies in the trigger, but IsEdible is now false, and that has to keep the
    // pony from starting over.
    tw.Frames(5);
    EXPECT_EQ(pony->CurrentState(), PonyState::IDLE) << "what is eaten up is not eaten again";
    pony->OnAnimationEvent("eating_crunch");
    EXPECT_EQ(food->bites, 3) << "crunches bite only while eating";
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(PonyTest, LeavesEdiblesThatCannotBeBittenAlone) {
    engine::Object* prop = tw->CreateObject("GroundProp");
    prop->SetPosition({1, 0, 0});
    prop->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
    prop->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    prop->AddComponent<Unbitable>();
    // The prop overlaps the eat area during all ten frames, so a message written per step would
    // show up several times.
    tw.Frames(10);
    EXPECT_EQ(pony->CurrentState(), PonyState::IDLE);
    int lines = 0;
    for (const std::string& l : tw.lines())
        if (l.find("cannot be bitten") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << "logged once, not every step";
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
