// Walking and wandering, feeding, the owl, hiding places and the plain character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSkeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/characters/AxisWanderBehavior.h"
#include "game/characters/BasicCharacterHideSpot.h"
#include "game/characters/CharacterMenuScript.h"
#include "game/characters/CharacterScript.h"
#include "game/characters/FeedingBehavior.h"
#include "game/characters/FoodPileScript.h"
#include "game/characters/HideableCharacterBehavior.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/characters/OwlBehavior.h"
#include "game/characters/SleepingBehavior.h"
#include "game/characters/WalkingBehavior.h"
#include "game/world/WorldTimePhaseOfDay.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec2;
using game::FeedingBehavior;
using game::IMovingBehaviorState;

// Characters are put together by hand from the behaviours a test needs, and time advances only
// through tw. Most expected positions are speed times elapsed time, with a tolerance for frame
// steps.
class WalkingFeedingTest : public ::testing::Test {
protected:
    // The shared anim pointer follows the latest call, so a test with two walkers can read only
    // the second one's animation through it.
    engine::Object* Walker(const char* name, Vec2 at) {
        engine::Object* o = tw->CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        anim = testing_support::AddTestSkeleton(*o, {"walking", "idle", "eating", "sleeping"});
        return o;
    }
    // Food with a collider of radius 0.5, three bites.
    game::FoodPileScript* Food(Vec2 at) {
        engine::Object* o = tw->CreateObject("Food");
        o->SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        auto* food = o->AddComponent<game::FoodPileScript>();
        // Long enough that an eaten pile does not grow back while a test runs.
        food->regrowSeconds = 1000;
        return food;
    }
    testing_support::TestWorld tw;
    engine::SkeletonAnimation* anim = nullptr;
};

// The walker covers 2 units a second: 6 units take 3 s, so it is at 3 after 1.5 s and has arrived
// by 3.05 s.
TEST_F(WalkingFeedingTest, AWalkTakesItsDistanceOverSpeedAndCompletesOnce) {
    engine::Object* o = Walker("Hedgehog", {0, -3});
    auto* walker = o->AddComponent<game::WalkingBehavior>();
    tw.Frames(1);
    // Each walk adds its own multiple of ten to the arrival flag, so an entry tells both the walk
    // and its outcome: 10 is the second walk stopped, 21 the third one arrived.
    std::vector<int> results;
    // The target's y of 10 is there to be ignored; the walker keeps its own y of -3.
    walker->MoveTo({6, 10}, [&](bool arrived) { results.push_back(arrived); });
    EXPECT_EQ(anim->CurrentAnimationName(0), "walking");
    EXPECT_EQ(walker->GetMovingBehaviorState(), IMovingBehaviorState::MOVING_TOWARDS);
    tw.Seconds(1.5f);
    EXPECT_NEAR(o->position().x, 3, 0.05f);
    EXPECT_EQ(o->position().y, -3);  // only x changes
    tw.Seconds(1.55f);
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_NEAR(o->position().x, 6, 1e-4);
    EXPECT_EQ(walker->GetMovingBehaviorState(), IMovingBehaviorState::STATIONARY);

    // A later walk never calls the old completion; a second walk stops the first with false.
    walker->MoveTo({0, 0}, [&](bool arrived) { results.push_back(10 + arrived); });
    tw.Seconds(1);
    // The interrupted walk gets its false inside this call, since the results are compared before
    // another frame runs.
    walker->MoveTo({8, 0}, [&](bool arrived) { results.push_back(20 + arrived); });
    EXPECT_EQ(results, (std::vector<int>{1, 10}));
    const float from = o->position().x;
    EXPECT_NEAR(from, 4, 0.05f);
    // From about 4 to 8 is 4 units, so 2 s plus a small margin.
    tw.Seconds(2.05f);
    EXPECT_EQ(results, (std::vector<int>{1, 10, 21}));

    // A zero distance arrives on the next update.
    walker->MoveTo({8, 5}, [&](bool arrived) { results.push_back(30 + arrived); });
    // The walker already stands at x = 8, and the different y adds no distance.
    tw.Frames(2);
    EXPECT_EQ(results.back(), 31);
}

TEST_F(WalkingFeedingTest, AWandererPausesFiveSecondsBetweenWalksInsideItsArea) {
    engine::Object* area = tw->CreateObject("WalkWanderArea");
    // Centred on x = 20 with a width of 10, the area allows x from 15 to 25, the bounds checked
    // below.
    area->AddComponent<engine::SpriteRenderer>()->size = {10, 2};
    area->SetPosition({20, -5, 0});
    engine::Object* o = Walker("Hedgehog", {20, -5});
    auto* walker = o->AddComponent<game::WalkingBehavior>();
    walker->wanderArea = engine::Ref<engine::Object>(area);
    walker->initiallyWandering = true;
    tw.Frames(1);
    EXPECT_EQ(walker->GetMovingBehaviorState(), IMovingBehaviorState::WANDERING);
    // Still inside the first wait of 5 s; the next 0.2 s carry it past the end, and the first walk
    // must have begun.
    tw.Seconds(4.9f);
    EXPECT_EQ(o->position().x, 20);
    tw.Seconds(0.2f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "walking");
    // Both start beyond the reachable range on the wrong side, so the first frame replaces them.
    float minX = 100, maxX = -100;
    // One minute of frames, enough for several waits and walks; the extremes are taken on every
    // frame, so a brief step outside would be caught.
    for (int i = 0; i < 60 * 60; ++i) {
        tw.Frames(1);
        minX = std::min(minX, o->position().x);
        maxX = std::max(maxX, o->position().x);
    }
    EXPECT_GE(minX, 15 - 1e-3);
    EXPECT_LE(maxX, 25 + 1e-3);
    EXPECT_GT(maxX - minX, 1);

    // Switching wandering off during a wait cancels it: no walk follows. Twice on stops nothing.
    walker->EnableWandering(false);
    walker->EnableWandering(false);
    // Read after the switch, so the check holds whether the minute ended in a walk or in a wait.
    const float x = o->position().x;
    // More than two waits long, so a walk left pending would show.
    tw.Seconds(12);
    EXPECT_EQ(o->position().x, x);
    EXPECT_EQ(walker->GetMovingBehaviorState(), IMovingBehaviorState::STATIONARY);
}

TEST_F(WalkingFeedingTest, AnAxisDrifterEasesToOffsetsFromItsStartOnly) {
    engine::Object* leaf = tw->CreateObject("Leaf");
    leaf->SetPosition({3, 2, 0});
    auto* drift = leaf->AddComponent<game::AxisWanderBehavior>();
    // Only the x range is set, so y must stay at exactly 2.
    drift->maxWanderX = 1;
    drift->wanderInterval = 2;
    tw.Frames(1);
    tw.Seconds(1.9f);
    EXPECT_EQ(leaf->position().x, 3);
    bool moved = false;
    // Twenty seconds hold about ten intervals. If each offset were added to the last place and not
    // to the start, the leaf could leave the range from 2 to 4.
    for (int i = 0; i < 60 * 20; ++i) {
        tw.Frames(1);
        EXPECT_NEAR(leaf->position().x, 3, 1 + 1e-4);
        EXPECT_EQ(leaf->position().y, 2);
        moved = moved || leaf->position().x != 3;
    }
    EXPECT_TRUE(moved);
}

// The closest pile, at 3, is empty and must be passed over; of the other two, the one 10 units
// away beats the one 14 units away.
TEST_F(WalkingFeedingTest, AHungryCharacterWalksToTheNearestEdibleFoodAndEatsItUp) {
    engine::Object* o = Walker("Hedgehog", {0, 0});
    auto* walker = o->AddComponent<game::WalkingBehavior>();
    walker->initiallyWandering = true;
    auto* feeding = o->AddComponent<FeedingBehavior>();
    feeding->biteInterval = 1;
    auto* far = Food({-14, 0});
    auto* near = Food({10, 0});
    auto* hidden = Food({3, 0});
    hidden->bitesLeft = 0;  // nothing left to eat there
    tw.Frames(2);
    EXPECT_EQ(feeding->movingState, FeedingBehavior::MovingState::MOVING_TO_EAT);
    EXPECT_EQ(feeding->trackingEatable.get(), near);
    EXPECT_EQ(walker->GetMovingBehaviorState(), IMovingBehaviorState::STATIONARY);  // food first
    // At 3 units a second it stops 2 units short of the approach point, 2 short of the rim.
    tw.Seconds(1);
    EXPECT_NEAR(o->position().x, 3, 0.1f);
    tw.Seconds(2);
    // The rim is at 9.5, the approach point at 7.5 and the stop at 5.5. At 3 units a second that
    // takes about 1.8 s, so it is already eating here.
    EXPECT_NEAR(o->position().x, 10 - 0.5f - 2 - 2, 0.1f);
    EXPECT_EQ(anim->CurrentAnimationName(0), "eating");
    // Some 2.4 s have passed since arrival. Three bites a second apart fit into that only if the
    // first falls on arrival and does not wait an interval.
    tw.Seconds(1.2f);
    EXPECT_EQ(near->bitesLeft, 0);
    EXPECT_FALSE(near->IsEdible());
    tw.Frames(2);
    EXPECT_EQ(feeding->currentFeedState, FeedingBehavior::FeedState::NORMAL);
    EXPECT_EQ(feeding->movingState, FeedingBehavior::MovingState::NONE);
    // Wandering was held back while there was food and has to resume once the meal is over.
    EXPECT_EQ(walker->GetMovingBehaviorState(), IMovingBehaviorState::WANDERING);
    EXPECT_EQ(far->bitesLeft, 3);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(WalkingFeedingTest, FoodThatGoesAwayNeverLeavesACharacterStuck) {
    engine::Object* o = Walker("Hedgehog", {0, 0});
    auto* feeding = o->AddComponent<FeedingBehavior>();
    feeding->naturalDirection = -1;  // art drawn facing left
    auto* food = Food({-10, 0});
    tw.Frames(2);
    tw.Seconds(0.5f);
    // The sign of the scale is relative to the art: left-facing art walking left needs no flip, so
    // x stays positive.
    EXPECT_GT(o->localScale().x, 0);  // facing left with left-facing art
    // Half a second at 3 units a second makes about 1.5 units, proof that it was on its way when
    // the food vanished.
    EXPECT_LT(o->position().x, -1);
    tw->Destroy(&food->object());
    tw.Frames(2);
    EXPECT_EQ(feeding->movingState, FeedingBehavior::MovingState::NONE);
    // The reference must read as empty once its target is destroyed, not keep pointing at it.
    EXPECT_FALSE(feeding->trackingEatable);
    const float x = o->position().x;
    tw.Seconds(1);
    EXPECT_EQ(o->position().x, x);

    // Food straight above (within 2 along x) is reached at once: no step.
    Food({x + 1, 8});
    tw.Seconds(1);
    EXPECT_EQ(o->position().x, x);
}

TEST_F(WalkingFeedingTest, AFeederWithoutASkeletonSaysSoOnceAndStillWalks) {
    engine::Object* o = tw->CreateObject("Ghost");
    auto* feeding = o->AddComponent<FeedingBehavior>();
    Food({10, 0});
    tw.Seconds(1);
    EXPECT_EQ(feeding->movingState, FeedingBehavior::MovingState::MOVING_TO_EAT);
    EXPECT_GT(o->position().x, 2);
    // An ASSERT, because the next line reads the first element. A message written per frame would
    // give some sixty lines here.
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("Ghost"), std::string::npos);
}

TEST_F(WalkingFeedingTest, AThirstyCharacterDrinksAtTheNearestPondAndWandersOn) {
    // The far pond is created first, so simply taking the first one found would fail.
    for (float x : {-30.0f, 12.0f}) {
        engine::Object* pond = tw->CreateObject("Pond");
        pond->SetTag("Pond");
        pond->SetPosition({x, -1, 0});
        pond->AddComponent<engine::SpriteRenderer>()->size = {4, 1};
    }
    engine::Object* o = Walker("Fox", {0, 0});
    auto* walker = o->AddComponent<game::WalkingBehavior>();
    auto* feeding = o->AddComponent<FeedingBehavior>();
    // Set before the first frame, so the character never starts out looking for food.
    feeding->currentFeedState = FeedingBehavior::FeedState::THIRSTY;
    feeding->drinkSeconds = 1;
    tw.Frames(2);
    EXPECT_EQ(feeding->movingState, FeedingBehavior::MovingState::MOVING_TO_DRINK);
    // The pond's near edge is 12 - 2 = 10, so the stop is at 8, reached after about 2.7 s; a drink
    // of 1 s is then over by the next check.
    tw.Seconds(3);  // 10 to the shore, 2 short of it
    EXPECT_NEAR(o->position().x, 8, 0.1f);
    tw.Seconds(1.2f);
    EXPECT_EQ(feeding->currentFeedState, FeedingBehavior::FeedState::NORMAL);
    EXPECT_EQ(feeding->movingState, FeedingBehavior::MovingState::NONE);
    // The test itself never turns wandering on, so finishing the drink has to do it.
    EXPECT_EQ(walker->GetMovingBehaviorState(), IMovingBehaviorState::WANDERING);
}

TEST_F(WalkingFeedingTest, TheOwlAnswersTapsOnlyAwakeAndRisesWhenItWakes) {
    auto* phases = tw->CreateObject("World")->AddComponent<game::WorldTimePhaseOfDay>();
    // Registered in the context before the owl exists, so that the sleeper can find the time of
    // day.
    tw->context().Set(phases);
    phases->currentTransitionPhase = {game::PhaseOfDay::DAY, game::PhaseOfDay::DAY, 1};
    engine::Object* owl = tw->CreateObject("Owl");
    owl->SetPosition({0, 2, 0});
    auto* skeleton =
        testing_support::AddTestSkeleton(*owl, {"flying", "idle", "idleblinking", "sleeping_begin", "sleeping"});
    owl->AddComponent<engine::AudioSource>()->clip = "Sounds/Chirp";
    auto* bubble = tw->Instantiate(tw->resources().LoadTemplate("Characters/MoodBubble"), owl)
                       ->GetComponent<game::MoodIndicatorScript>();
    auto* behaviour = owl->AddComponent<game::OwlBehavior>();
    behaviour->moodIndicator = engine::Ref<game::MoodIndicatorScript>(bubble);
    auto* sleeper = owl->AddComponent<game::SleepingBehavior>();
    sleeper->sleepingDayPhase = game::SleepingBehavior::SleepingDayPhase::DAY;
    // Both behaviours share one bubble, so it shows the sleeping icon first and the heart of the
    // tap later.
    sleeper->moodIndicator = engine::Ref<game::MoodIndicatorScript>(bubble);
    tw.Frames(2);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "sleeping_begin");
    tw.Seconds(0.75f);
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "sleeping");

    behaviour->OnTouchUp(true);  // asleep: nothing
    // Tap reactions play on track 2, apart from the sleeping or idle animation on track 0; an
    // empty name means that nothing plays there.
    EXPECT_EQ(skeleton->CurrentAnimationName(2), "");
    EXPECT_EQ(bubble->sprite, "MoodIcons/SleepingIcon");

    phases->currentTransitionPhase = {game::PhaseOfDay::NIGHT, game::PhaseOfDay::NIGHT, 1};
    tw.Frames(1);
    EXPECT_FALSE(sleeper->IsSleeping());
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "flying");
    EXPECT_TRUE(owl->GetComponent<engine::AudioSource>()->IsPlaying());
    tw.Seconds(1.5f);
    // Halfway through a flight of about 3 s the owl is 10 units above its perch, and it must come
    // back to exactly where it started.
    EXPECT_NEAR(owl->position().y, 12, 0.15f);
    tw.Seconds(1.55f);
    EXPECT_NEAR(owl->position().y, 2, 1e-3);
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "idle");

    behaviour->OnTouchUp(false);
    EXPECT_EQ(skeleton->CurrentAnimationName(2), "");
    behaviour->OnTouchUp(true);
    EXPECT_EQ(skeleton->CurrentAnimationName(2), "idleblinking");
    // The heart is not expected at once, only after this short delay.
    tw.Seconds(0.7f);
    EXPECT_EQ(bubble->sprite, "MoodIcons/HeartIcon");
    EXPECT_EQ(bubble->state, game::MoodIndicatorScript::State::VISIBLE);
    tw.Seconds(5);
    EXPECT_EQ(bubble->state, game::MoodIndicatorScript::State::GONE);
}

TEST_F(WalkingFeedingTest, AHiddenCharacterIsFoundOnceByATapOnItsHidingPlace) {
    engine::Object* bush = tw->CreateObject("Bush");
    bush->SetPosition({5, 0, 0});
    auto* bushSprite = bush->AddComponent<engine::SpriteRenderer>();
    bushSprite->size = {4, 2};
    bushSprite->sortingOrder = 30;
    auto* spot = bush->AddComponent<game::BasicCharacterHideSpot>();
    // A fraction of the bush's size: 0.25 of 4 and 0.5 of 2 put the squirrel at the local point
    // (1, 1).
    spot->hidePosition = {0.25f, 0.5f};
    engine::Object* squirrel = tw->CreateObject("Squirrel");
    auto* squirrelSprite = squirrel->AddComponent<engine::SpriteRenderer>();
    squirrelSprite->size = {1, 1};
    auto* shy = squirrel->AddComponent<game::HideableCharacterBehavior>();
    int found = 0;
    shy->SetOnDiscoveredListener([&] { ++found; });
    tw.Frames(1);

    EXPECT_TRUE(spot->CanHideCharacter());
    spot->HideCharacter(*shy);
    EXPECT_FALSE(spot->CanHideCharacter());
    EXPECT_EQ(squirrel->parent(), bush);
    EXPECT_NEAR(squirrel->localPosition().x, 1, 1e-4);
    EXPECT_NEAR(squirrel->localPosition().y, 1, 1e-4);
    // One below the bush's 30, so the bush is drawn over it.
    EXPECT_EQ(squirrelSprite->sortingOrder, 29);
    EXPECT_EQ(spot->GetName(), "Bush");

    spot->OnTouchUp(false);
    EXPECT_EQ(found, 0);
    spot->OnTouchUp(true);
    // The place is already empty, so this tap must not report a second find.
    spot->OnTouchUp(true);
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(spot->CanHideCharacter());

    // A hidden character that is destroyed frees its place.
    spot->HideCharacter(*shy);
    tw->Destroy(squirrel);
    // The frame lets the destruction take effect before the place is asked again.
    tw.Frames(1);
    EXPECT_TRUE(spot->CanHideCharacter());
    // Nothing is checked after this tap; it has only to get through without touching the destroyed
    // squirrel.
    spot->OnTouchUp(true);
}

TEST_F(WalkingFeedingTest, APlainCharacterGetsItsBubbleAndMenuAndShowsItsHunger) {
    // Both characters come from the same steps and differ only in the thirsty feeder, so any
    // difference in mood or bubble stems from that.
    auto make = [&](const char* name, bool withFeeding) {
        engine::Object* o = Walker(name, {0, 0});
        auto* walker = o->AddComponent<game::WalkingBehavior>();
        if (withFeeding) o->AddComponent<FeedingBehavior>()->currentFeedState = FeedingBehavior::FeedState::THIRSTY;
        auto* c = o->AddComponent<game::CharacterScript>();
        c->menuTemplate = tw->resources().LoadTemplate("Characters/CharacterMenu");
        c->bubbleTemplate = tw->resources().LoadTemplate("Characters/MoodBubble");
        return std::pair{c, walker};
    };
    auto [fox, foxWalker] = make("Fox", true);
    auto [hare, hareWalker] = make("Hare", false);
    tw.Frames(2);
    for (auto* c : {fox, hare}) {
        ASSERT_TRUE(c->moodIndicator);
        EXPECT_EQ(c->moodIndicator->parent(), &c->object());
        // The bubble hangs 3 units above its character and moves with it as a child.
        EXPECT_NEAR(c->moodIndicator->localPosition().y, 3, 1e-4);
        ASSERT_TRUE(c->menuCreator);
        EXPECT_TRUE(c->menuCreator->GetComponent<game::CharacterMenuScript>()->IsHidden());
    }
    EXPECT_EQ(foxWalker->GetMovingBehaviorState(), IMovingBehaviorState::WANDERING);
    // The hare wanders although it has no feeder, so wandering cannot depend on one.
    EXPECT_EQ(hareWalker->GetMovingBehaviorState(), IMovingBehaviorState::WANDERING);
    EXPECT_EQ(fox->GetCharacterMood(), game::CharacterScript::CharacterMood::THIRSTY);
    EXPECT_EQ(hare->GetCharacterMood(), game::CharacterScript::CharacterMood::NONE);
    auto* foxBubble = fox->moodIndicator->GetComponent<game::MoodIndicatorScript>();
    auto* hareBubble = hare->moodIndicator->GetComponent<game::MoodIndicatorScript>();
    EXPECT_EQ(foxBubble->sprite, "MoodIcons/WaterIcon");
    // With no mood to show, the bubble must not be given a picture at all.
    EXPECT_EQ(hareBubble->sprite, "");
    tw.Seconds(1);
    EXPECT_EQ(foxBubble->state, game::MoodIndicatorScript::State::VISIBLE);
    EXPECT_EQ(hareBubble->state, game::MoodIndicatorScript::State::GONE);
    // By 5.6 s the fox's bubble has gone again, though nothing has quenched the thirst.
    tw.Seconds(4.6f);
    EXPECT_EQ(foxBubble->state, game::MoodIndicatorScript::State::GONE);

    // Earlier output is dropped so that the line found below can come only from this tap.
    tw.ClearLines();
    fox->OnTouchUp(true);
    EXPECT_TRUE(tw.HasLine("Touched character!"));
}

}  // namespace
