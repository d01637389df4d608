// Flying, sleeping, hiding, the small fly and the character menu.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestSkeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/characters/CharacterMenuScript.h"
#include "game/characters/FlyingCharacterBehavior.h"
#include "game/characters/HideableCharacterBehavior.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/characters/SleepingBehavior.h"
#include "game/characters/SmallFlyScript.h"
#include "game/world/WorldTimePhaseOfDay.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec2;
using game::PhaseOfDay;

// Each test gets a fresh world, because the test framework builds a new fixture object for every
// test. Objects made through tw belong to that world, so the raw pointers in the tests are
// borrowed and are good only while their object lives.
class CharacterBehaviorsTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
};

// Counts the two fly callbacks separately. It is a component as well as a listener, so it can live
// on an object in the world and be held by the fly through a Ref.
struct FlyCounter : engine::Component, game::ISmallFlyListener {
    int tapped = 0, eaten = 0;
    void OnTapped(game::SmallFlyScript&) override { ++tapped; }
    void OnEaten(game::SmallFlyScript&) override { ++eaten; }
};

// The same calls run with a listener and then with none, in one world. The second round has no
// counts to check, so it proves that the calls get through without a listener and that the fly
// still shrinks and goes away.
TEST_F(CharacterBehaviorsTest, ASmallFlyIsEatenOnceAndWorksWithoutAListener) {
    for (bool withListener : {true, false}) {
        SCOPED_TRACE(withListener);
        engine::Object* o = tw->CreateObject("Fly");
        // The Ref is how the test sees the fly's destruction: it turns false once the object is
        // gone. The plain pointer o can't tell, and must not be used after that point.
        engine::Ref<engine::Object> ref(o);
        auto* fly = o->AddComponent<game::SmallFlyScript>();
        FlyCounter* counter = nullptr;
        if (withListener) {
            counter = tw->CreateObject("Game")->AddComponent<FlyCounter>();
            fly->listener = engine::Ref<game::ISmallFlyListener>(counter);
        }
        // Two releases, one with false and one with true, must count as a single tap. The two
        // OnEaten calls after them must likewise reach the listener once.
        fly->OnTouchUp(false);
        fly->OnTouchUp(true);
        fly->OnEaten();
        fly->OnEaten();
        EXPECT_TRUE(fly->IsEaten);
        if (counter) {
            EXPECT_EQ(counter->tapped, 1);
            EXPECT_EQ(counter->eaten, 1);
        }
        // After 0.35 s the fly has shrunk to nothing but its object still exists, since its scale
        // is read here. At 1.05 s in all the object itself must be gone.
        tw.Seconds(0.35f);
        EXPECT_NEAR(o->localScale().x, 0, 1e-4);
        tw.Seconds(0.7f);
        EXPECT_FALSE(ref);
    }
}

// The bird flies from (0, 0) to (10, 0) by way of a bend at c. The flight time comes from the
// length by way of c, not from the straight distance of 10, which would take about 1.67 s.
TEST_F(CharacterBehaviorsTest, AFlightFollowsItsArcForTheTimeItsLengthTakes) {
    engine::Object* bird = tw->CreateObject("Bird");
    auto* anim = testing_support::AddTestSkeleton(*bird, {"flying", "idle"});
    auto* flyer = bird->AddComponent<game::FlyingCharacterBehavior>();
    tw.Frames(1);
    std::vector<int> results;
    // The callback's bool is stored as an int, so an arrival reads as 1 and a stopped move as 0 in
    // the checks below.
    flyer->MoveTo({10, 0}, [&](bool arrived) { results.push_back(arrived); });
    // No frame runs between MoveTo and these checks: the flying animation on track 1 and the
    // moving state are set inside the call.
    EXPECT_EQ(anim->CurrentAnimationName(1), "flying");
    EXPECT_EQ(flyer->GetMovingBehaviorState(), game::IMovingBehaviorState::MOVING_TOWARDS);
    // c = (20, 15); L = 25 + 18.03; at 6 units a second about 7.17 s.
    float highest = 0;
    // In the length above, 25 is the distance from the start to c and 18.03 the distance from c to
    // the target; 43.03 / 6 gives 7.17. These 420 frames are 7 s, so the bird must still be in the
    // air, and the 0.25 s after them carry it past the end.
    for (int i = 0; i < 60 * 7; ++i) {
        tw.Frames(1);
        highest = std::max(highest, bird->position().y);
    }
    EXPECT_TRUE(results.empty());
    EXPECT_GT(highest, 6);  // well above the straight line
    tw.Seconds(0.25f);
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_NEAR(bird->position().x, 10, 1e-4);
    EXPECT_NEAR(bird->position().y, 0, 1e-4);
    EXPECT_EQ(anim->CurrentAnimationName(1), "idle");
    EXPECT_FLOAT_EQ(anim->timeScale, 1);

    // A new move stops the old one: its completion runs once with false.
    flyer->MoveTo({0, 0}, [&](bool arrived) { results.push_back(arrived); });
    // The way back is at least 10 units, or 1.67 s at 6 units a second, so after 1 s this flight
    // is surely unfinished when the next move replaces it. The false arrives inside the second
    // MoveTo, before another frame runs.
    tw.Seconds(1);
    flyer->MoveTo({5, 5}, [&](bool arrived) { results.push_back(arrived); });
    EXPECT_EQ(results, (std::vector<int>{1, 0}));
}

// Wandering is switched on while the bird sleeps, so the test can tell a flyer held back by sleep
// from one that is merely pausing between flights.
TEST_F(CharacterBehaviorsTest, AWanderingFlyerKeepsToItsAreaAndRestsWhileAsleep) {
    engine::Object* area = tw->CreateObject("FlyWanderArea");
    area->AddComponent<engine::SpriteRenderer>()->size = {20, 6};
    area->SetPosition({0, 5, 0});
    engine::Object* bird = tw->CreateObject("Bird");
    testing_support::AddTestSkeleton(*bird, {"flying", "idle"});
    auto* flyer = bird->AddComponent<game::FlyingCharacterBehavior>();
    flyer->wanderArea = engine::Ref<engine::Object>(area);
    auto* sleep = bird->AddComponent<game::SleepingBehavior>();
    sleep->isSleeping = true;  // no clock here: nothing wakes it
    flyer->EnableWandering(true);
    // Ten seconds is well beyond the 5.1 s in which the arealess flyer below makes its first
    // attempt, so it is sleep and not the pause that keeps the bird still.
    tw.Seconds(10);
    EXPECT_EQ(bird->position().x, 0);
    EXPECT_EQ(bird->position().y, 0);
    sleep->isSleeping = false;
    // The pause has to start afresh on waking. Had it run down during the sleep, the bird would
    // leave at once and this check at 1.9 s would fail.
    tw.Seconds(1.9f);
    EXPECT_EQ(bird->position().x, 0);  // the first pause is at least 2 s
    tw.Seconds(40);
    EXPECT_NE(bird->position().x, 0);
    EXPECT_EQ(flyer->GetMovingBehaviorState(), game::IMovingBehaviorState::WANDERING);
    EXPECT_TRUE(tw.ErrorLines().empty());

    // A flyer with no area finds this out when its first pause ends, not when wandering is
    // enabled. It then reports one error and switches its own wandering off. The comparison covers
    // the whole error list, so it relies on the bird above having logged nothing.
    engine::Object* lost = tw->CreateObject("Lost");
    testing_support::AddTestSkeleton(*lost, {"flying"});
    auto* lostFlyer = lost->AddComponent<game::FlyingCharacterBehavior>();
    lostFlyer->EnableWandering(true);
    tw.Seconds(5.1f);
    EXPECT_FALSE(lostFlyer->isWandering);
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{"ERROR: Trying to wander without wander area!"});
}

// Keeps the reports in order, so a repeated or missing one shows up as well as a wrong one. It is
// never handed to the sleeper: sitting on the same object is enough.
struct SleepRecorder : engine::Component, game::ISleepingBehaviorDelegate {
    std::vector<std::string> seen;
    void OnWakeUp() override { seen.push_back("wake"); }
    void OnSleep() override { seen.push_back("sleep"); }
};

// Drives one sleeper through hand-set phases and checks its state, its reports and its bubble. A
// transition still counts as its old phase at 0.79 and as its new one from 0.8 on.
TEST_F(CharacterBehaviorsTest, SleepersFollowTheMajorPhaseAtPointEight) {
    auto* phases = tw->CreateObject("World")->AddComponent<game::WorldTimePhaseOfDay>();
    // Puts the phases into the world's context, where the sleeper gets them; no line gives them to
    // it directly.
    tw->context().Set(phases);
    auto set = [&](PhaseOfDay from, PhaseOfDay to, float v) { phases->currentTransitionPhase = {from, to, v}; };

    set(PhaseOfDay::NIGHT, PhaseOfDay::NIGHT, 1);  // the scene starts at night
    // The phase is already night when the owl appears, so falling asleep at the start must be
    // reported like a later change, and once although two frames run.
    engine::Object* owl = tw->CreateObject("Owl");
    auto* recorder = owl->AddComponent<SleepRecorder>();
    auto* bubble = tw->Instantiate(tw->resources().LoadTemplate("Characters/MoodBubble"), owl)
                       ->GetComponent<game::MoodIndicatorScript>();
    auto* sleeper = owl->AddComponent<game::SleepingBehavior>();
    sleeper->moodIndicator = engine::Ref<game::MoodIndicatorScript>(bubble);
    tw.Frames(2);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_EQ(recorder->seen, std::vector<std::string>{"sleep"});
    EXPECT_EQ(bubble->sprite, "MoodIcons/SleepingIcon");

    set(PhaseOfDay::NIGHT, PhaseOfDay::SUNRISE, 0.79f);
    tw.Frames(1);
    EXPECT_TRUE(sleeper->IsSleeping());
    set(PhaseOfDay::NIGHT, PhaseOfDay::SUNRISE, 0.8f);
    tw.Frames(1);
    EXPECT_FALSE(sleeper->IsSleeping());
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"sleep", "wake"}));
    EXPECT_EQ(bubble->sprite, "MoodIcons/NoticeIcon");

    // A day sleeper sleeps through sunrise, day and sunset and wakes at night.
    sleeper->sleepingDayPhase = game::SleepingBehavior::SleepingDayPhase::DAY;
    // Equal phases with the value 1 stand for a settled time of day. The owl falls asleep at
    // sunrise and stays asleep through the other two, which adds a single "sleep" to the record.
    for (PhaseOfDay p : {PhaseOfDay::SUNRISE, PhaseOfDay::DAY, PhaseOfDay::SUNSET}) {
        set(p, p, 1);
        tw.Frames(1);
        EXPECT_TRUE(sleeper->IsSleeping());
    }
    set(PhaseOfDay::NIGHT, PhaseOfDay::NIGHT, 1);
    tw.Frames(1);
    EXPECT_FALSE(sleeper->IsSleeping());

    // Without a bubble it still sleeps and says once that it has none.
    tw.ClearLines();
    // The error lines were cleared first, so the count at the end covers just this part. Six
    // reports in all: sleep and wake at the start, sleep and wake as a day sleeper, and sleep and
    // wake without the bubble. The last two share one error line.
    sleeper->moodIndicator = nullptr;
    set(PhaseOfDay::SUNRISE, PhaseOfDay::SUNRISE, 1);
    tw.Frames(1);
    set(PhaseOfDay::NIGHT, PhaseOfDay::NIGHT, 1);
    tw.Frames(1);
    EXPECT_EQ(recorder->seen.size(), 6u);
    EXPECT_EQ(tw.ErrorLines().size(), 1u);
}

// A small hide spot with room for one. HideCharacter does not check for room itself, so callers
// ask CanHideCharacter first. The pointers are borrowed, and removing a character that isn't
// inside does nothing.
struct Spot : engine::Component, game::ICharacterHideSpot {
    std::vector<game::IHideableCharacter*> inside;
    std::string GetName() const override { return object().name(); }
    bool CanHideCharacter() const override { return inside.empty(); }
    void HideCharacter(game::IHideableCharacter& c) override {
        inside.push_back(&c);
        c.SetHideSpot(this);
    }
    void RemoveCharacterFromHiding(game::IHideableCharacter& c) override { std::erase(inside, &c); }
};

// HideCharacter links both ways: the spot lists the character and the character points to the
// spot. Discovery has to undo the first link, freeing the spot, while the second one stays.
TEST_F(CharacterBehaviorsTest, ADiscoveredCharacterLeavesItsSpotAndRunsItsListenerEachTime) {
    auto* spot = tw->CreateObject("Bush")->AddComponent<Spot>();
    auto* shy = tw->CreateObject("Shy")->AddComponent<game::HideableCharacterBehavior>();
    int found = 0;
    shy->SetOnDiscoveredListener([&] { ++found; });
    spot->HideCharacter(*shy);
    EXPECT_FALSE(spot->CanHideCharacter());
    shy->SetDiscovered();
    EXPECT_TRUE(spot->inside.empty());
    EXPECT_EQ(found, 1);
    EXPECT_EQ(shy->hideSpot.get(), spot);  // remembered
    EXPECT_EQ(&shy->GetCharacterObject(), &shy->object());
}

struct MenuListener : engine::Component, game::CharacterMenuScript::Listener {
    std::vector<game::CharacterMenuScript::Button> pressed;
    void OnButtonPressed(game::CharacterMenuScript::Button b) override { pressed.push_back(b); }
};

// Only b is configured, so a shows what the template brings by itself: one heart button, closed at
// scale 0.
TEST_F(CharacterBehaviorsTest, AMenuOpensItsButtonsOnACircleAndClosesTheOthers) {
    auto menuTemplate = tw->resources().LoadTemplate("Characters/CharacterMenu");
    auto* a = tw->Instantiate(menuTemplate, tw->CreateObject("Fox"))->GetComponent<game::CharacterMenuScript>();
    auto* b = tw->Instantiate(menuTemplate, tw->CreateObject("Hare"))->GetComponent<game::CharacterMenuScript>();
    using Button = game::CharacterMenuScript::Button;
    b->Configure({Button::HEART, Button::HEART, Button::HEART});
    tw.Frames(1);
    ASSERT_EQ(a->menuButtons.size(), 1u);
    EXPECT_EQ(a->object().localScale().x, 0);
    engine::Object* heart = a->menuButtons[0].get();
    EXPECT_EQ(heart->FindChild("IconObject")->GetComponent<engine::SpriteRenderer>()->sprite,
              "CharacterMenuIcons/HeartIcon");
    // The icon is sorted one step above its button, so it is drawn in front of it.
    EXPECT_EQ(heart->FindChild("IconObject")->GetComponent<engine::SpriteRenderer>()->sortingOrder, 1001);
    EXPECT_EQ(heart->GetComponent<engine::SpriteRenderer>()->sortingOrder, 1000);

    // The buttons take their places inside the call, before any frame. A single button sits
    // straight up at 90 degrees and radius 2.5, which is (0, 2.5).
    a->ShowAnimated();
    EXPECT_NEAR(heart->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(heart->localPosition().y, 2.5f, 1e-4);
    // Near the middle of the opening the scale is between its ends, and the button's alpha must
    // equal it, so the menu fades in as it grows. By 0.35 s it is fully open.
    tw.Seconds(0.15f);
    float half = a->object().localScale().x;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    EXPECT_NEAR(heart->GetComponent<engine::SpriteRenderer>()->GetAlpha(), half, 1e-5);
    tw.Seconds(0.2f);
    EXPECT_FLOAT_EQ(a->object().localScale().x, 1);
    EXPECT_FALSE(a->IsHidden());

    b->ShowAnimated();  // closes a
    // IsHidden answers true as soon as closing begins, although a still needs time to shrink; its
    // scale is checked again 0.35 s later.
    EXPECT_TRUE(a->IsHidden());
    // Three buttons stand 120 degrees apart, at 90, 210 and 330. The second one, for example, is
    // at about (-2.17, -1.25).
    for (size_t i = 0; i < 3; ++i) {
        float deg = 90 + 120 * static_cast<float>(i);
        engine::Vec3 p = b->menuButtons[i]->localPosition();
        EXPECT_NEAR(p.x, 2.5f * std::cos(deg * 3.14159265f / 180), 1e-4);
        EXPECT_NEAR(p.y, 2.5f * std::sin(deg * 3.14159265f / 180), 1e-4);
    }
    tw.Seconds(0.35f);
    EXPECT_FLOAT_EQ(a->object().localScale().x, 0);

    // The heart reaches the listener once per configured heart; no listener, nothing.
    auto* tapHeart = [&](game::CharacterMenuScript* m) { return m->menuButtons[0]->GetComponent<game::MenuButtonScript>(); }(b);
    tapHeart->OnTouchUp(true);
    auto* listener = tw->CreateObject("Listener")->AddComponent<MenuListener>();
    b->listener = engine::Ref<game::CharacterMenuScript::Listener>(listener);
    tapHeart->OnTouchUp(false);
    tapHeart->OnTouchUp(true);
    // One tapped button yields three reports, because it is matched by its kind against the
    // configured list, which holds HEART three times. The release with false and the one with true
    // together make one tap.
    EXPECT_EQ(listener->pressed, std::vector<Button>(3, Button::HEART));
}

}  // namespace
