// The smaller season-aware objects: background grass, the season menu, the season tree; and the
// sun and moon that follow the clock.
#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "engine/anim/SkeletonAnimation.h"

#include "engine/render/SpriteRenderer.h"
#include "game/world/MoonScript.h"
#include "game/world/OrbitScript.h"
#include "game/world/SeasonMenuItem.h"
#include "game/world/SeasonMenuScript.h"
#include "game/world/SeasonObservingBackgroundGrass.h"
#include "game/world/SeasonTreeBehavior.h"
#include "game/world/SunScript.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::Season;

// The tests create their objects after the fixture's season and clock exist, and each object picks
// up the state of those two in its own way.
class SeasonObjectsTest : public world_test::WorldFixture {};

TEST_F(SeasonObjectsTest, GrassShowsTheSeasonItStartedInAndKeepsIt) {
    season->SetInitialSeason(Season::WINTER);
    engine::Object* o = tw->CreateObject("Grass");
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<game::SeasonObservingBackgroundGrass>();
    tw.Frames(1);
    EXPECT_EQ(sprite->sprite, "BackgroundGrass/BackgroundGrassWinter");
    // The grass reads the season once, at its start. This change and the two frames after it must
    // leave the sprite alone.
    season->SetSeason(Season::SPRING);
    tw.Frames(2);
    EXPECT_EQ(sprite->sprite, "BackgroundGrass/BackgroundGrassWinter");
    // Summer has the bare name with no season word added, unlike fall and winter.
    EXPECT_EQ(game::SeasonObservingBackgroundGrass::SpritePathFor(Season::SUMMER),
              "BackgroundGrass/BackgroundGrass");
    EXPECT_EQ(game::SeasonObservingBackgroundGrass::SpritePathFor(Season::FALL),
              "BackgroundGrass/BackgroundGrassFall");
}

// The count is needed beside the season: selected starts as SPRING, so by itself it couldn't tell
// an untouched listener from one that was told spring.
class MenuListener : public engine::Component, public game::SeasonMenuScript::IListener {
public:
    void OnSeasonSelected(Season s) override {
        selected = s;
        ++calls;
    }
    Season selected = Season::SPRING;
    int calls = 0;
};

TEST_F(SeasonObjectsTest, SeasonMenuScalesInAndOutAndPassesTheChoiceOn) {
    engine::Object* menuObject = tw->CreateObject("SeasonMenu");
    auto* menu = menuObject->AddComponent<game::SeasonMenuScript>();
    auto* fallItem = tw->CreateObject("Fall", menuObject)->AddComponent<game::SeasonMenuItem>();
    fallItem->season = Season::FALL;
    menu->seasonSelectionFall = &fallItem->object();
    tw.Frames(1);
    // A closed menu is scaled to 0 but its object stays in the world, so it can open again.
    EXPECT_FLOAT_EQ(menuObject->localScale().x, 0);

    menu->ToggleMenu();
    EXPECT_TRUE(menu->IsVisible);
    // Long enough for the scaling to finish. IsVisible changes at once, while the scale takes time
    // to follow, both here and on closing.
    tw.Seconds(0.4f);
    EXPECT_FLOAT_EQ(menuObject->localScale().x, 1);

    // No listener: a tapped item changes nothing.
    fallItem->OnTouchUp(true);
    EXPECT_TRUE(menu->IsVisible);

    auto* listener = tw->CreateObject("Listener")->AddComponent<MenuListener>();
    menu->listener = listener;
    // A touch that ends with false is no choice: the listener hears nothing, and only the call
    // with true passes the season on and closes the menu.
    fallItem->OnTouchUp(false);
    EXPECT_EQ(listener->calls, 0);
    fallItem->OnTouchUp(true);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->selected, Season::FALL);
    EXPECT_FALSE(menu->IsVisible);
    tw.Seconds(0.4f);
    EXPECT_FLOAT_EQ(menuObject->localScale().x, 0);
}

TEST_F(SeasonObjectsTest, SeasonTreeMovesToTheNextSeasonWithTheCallersCompletion) {
    season->SetInitialSeason(Season::FALL);
    engine::Object* o = tw->CreateObject("SeasonTree");
    auto* anim = testing_support::AddTestSkeleton(*o, {"idle_lookaround", "reaction_tap"});
    auto* tree = o->AddComponent<game::SeasonTreeBehavior>();
    tree->OnCreate();  // with its skeleton now on the object
    // The idle plays on track 1 and the tap reaction on track 2, so a reaction doesn't replace the
    // idle.
    EXPECT_EQ(anim->CurrentAnimationName(1), "idle_lookaround");
    tree->OnTouchUp(false);
    EXPECT_EQ(anim->CurrentAnimationName(2), "");
    tree->OnTouchUp(true);
    EXPECT_EQ(anim->CurrentAnimationName(2), "reaction_tap");

    // Moves the tap reaction on from its start. Without this its track time could still be 0 and
    // the last check would prove nothing.
    tw.Seconds(0.5f);
    int completions = 0;
    // The tree names no season: it asks for the one after the current, so fall gives winter.
    tree->PerformSeasonChange([&] { ++completions; });
    EXPECT_EQ(season->GetSeason(), Season::WINTER);
    EXPECT_EQ(completions, 1);  // no manager in this scene: at once
    EXPECT_EQ(anim->GetCurrent(2)->trackTime, 0);  // the reaction played again from its start
}

TEST_F(SeasonObjectsTest, SunAndMoonFollowTheClockAndBounceWhenTouched) {
    engine::Object* sunObject = tw->CreateObject("Sun");
    auto* sunAnim = testing_support::AddTestSkeleton(*sunObject, {"glow_rotate", "look_around", "reaction_bounce"});
    auto* sunOrbit = sunObject->AddComponent<game::OrbitScript>();
    sunOrbit->orbitRadius = 5;
    auto* sun = sunObject->AddComponent<game::SunScript>();
    engine::Object* moonObject = tw->CreateObject("Moon");
    auto* moonAnim = testing_support::AddTestSkeleton(*moonObject, {"idle_rotate", "idle_sleepy", "reaction_bounce"});
    moonObject->AddComponent<game::OrbitScript>()->orbitRadius = 5;
    auto* moon = moonObject->AddComponent<game::MoonScript>();
    EXPECT_EQ(sunAnim->CurrentAnimationName(1), "glow_rotate");
    EXPECT_EQ(sunAnim->CurrentAnimationName(2), "look_around");
    EXPECT_EQ(moonAnim->CurrentAnimationName(1), "idle_rotate");
    EXPECT_EQ(moonAnim->CurrentAnimationName(2), "idle_sleepy");
    // The sun and the moon were created after the clock, so it has to look for its observers again
    // before a set time can reach them.
    worldTime->ReloadObservers();

    // Half way between sunrise (05:30) and sunset (20:00): the sun at the top, the moon below.
    SetTime(12, 45);
    // Sunrise to sunset lasts 14 h 30 min, and half of that, 7 h 15 min after 05:30, is 12:45.
    // That is 90 degrees on a circle of radius 5, so x is 0 and y is 5. A body outside its own
    // span rests at the bottom, hence the moon at −5.
    EXPECT_NEAR(sunObject->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(sunObject->localPosition().y, 5, 1e-4);
    EXPECT_NEAR(moonObject->localPosition().y, -5, 1e-4);
    // Half way through the night (20:30 to 05:00).
    SetTime(0, 45);
    // This span crosses midnight: 8 h 30 min from 20:30, so its middle is 4 h 15 min later, at
    // 00:45. Now the sun is the one that is down.
    EXPECT_NEAR(moonObject->localPosition().y, 5, 1e-4);
    EXPECT_NEAR(sunObject->localPosition().y, -5, 1e-4);

    // The sun bounces even when the touch ends with false, and on a track of its own, so its two
    // idles go on beneath.
    sun->OnTouchUp(false);
    EXPECT_EQ(sunAnim->CurrentAnimationName(3), "reaction_bounce");
    moon->OnTouchUp(true);
    // The moon's bounce takes the place of the idle on track 1, so the idle has to be started
    // again afterwards.
    EXPECT_EQ(moonAnim->CurrentAnimationName(1), "reaction_bounce");
    tw.Seconds(1.1f);  // the 1 s bounce, then back to its idle
    EXPECT_EQ(moonAnim->CurrentAnimationName(1), "idle_rotate");
}

}  // namespace
