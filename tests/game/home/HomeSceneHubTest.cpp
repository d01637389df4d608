// The home scene hub with the shipped scene: which icons show, where and when, reloads, the
// choice of an icon, the star that flies into it and the scene change that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "HomeTestSupport.h"
#include "engine/anim/TweenManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/SceneChangeManager.h"
#include "game/characters/SineMovement.h"
#include "game/home/EarnedStarsContainer.h"
#include "game/home/HomeSceneAnimated.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/home/HomeSceneMemory.h"
#include "game/home/HomeSceneReloadScenesButton.h"
#include "game/input/SceneBounds.h"
#include "game/util/FindService.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/WorldTime.h"

using namespace engine;
using game::HomeSceneAnimated;
using game::HomeSceneAnimatedIcon;
using game::IconType;

namespace {

// Drives the hub through whole visits in game time and checks what a player would see, what gets
// saved and when the scene change starts. A test sets the star count and opens the home scene,
// then reloads or chooses an icon and counts frames at 60 a second until the expected effect. The
// world and its services last for the whole test while the hub belongs to one load of the scene,
// so the hub pointer has to be fetched again after a load.
struct HubTest : home_test::HomeTest {
    HomeSceneAnimated* hub = nullptr;

    // Loads the home scene with this many stars held and lets its first frame run.
    void OpenHome(int stars) {
        // The star count has to be saved before the load, because the container draws its stars
        // when the scene opens. A count set afterwards changes what is held but not what is drawn.
        SetStars(stars);
        ASSERT_TRUE(tw->scenes().LoadScene("HomeScene"));
        Frames(1);
        hub = tw->FindObjectOfType<HomeSceneAnimated>();
        ASSERT_NE(hub, nullptr);
    }
    std::vector<HomeSceneAnimatedIcon*> Icons() { return hub->ShownIcons(); }
    std::vector<IconType> Types() {
        std::vector<IconType> out;
        for (auto* i : Icons()) out.push_back(i->iconType);
        return out;
    }
    int Transitions() { return game::FindService<game::SceneChangeManager>(tw.world())->transitionCount; }
    std::vector<SpriteRenderer*> Stars() {
        std::vector<SpriteRenderer*> out;
        // Empty references are skipped, so the result can be shorter than the container's own
        // list.
        for (auto& s : hub->earnedStarsContainer->starObjects)
            if (s) out.push_back(s.get());
        return out;
    }
    void Reload() {
        hub->OnReloadScenesRequest();
        // 0.35 s is 21 frames, just past the third of a second after which the new icons stand in
        // place of the old ones.
        Seconds(0.35f);
    }
};

// Twelve activities at three a screen fill exactly four screens, so the fourth reload has to begin
// a new shuffle. That is the one point where an activity could follow itself, hence the comparison
// of the fifth screen with the fourth.
TEST_F(HubTest, FourScreensShowEveryActivityOnceAndTheFifthSharesNothingWithTheFourth) {
    OpenHome(0);
    std::vector<std::vector<IconType>> screens;
    screens.push_back(Types());
    for (int i = 0; i < 4; ++i) {
        Reload();
        screens.push_back(Types());
    }
    // A multiset keeps duplicates, so an activity shown twice gives a count of 2 and a missing one
    // gives 0. Both fail the check for exactly 1.
    std::multiset<IconType> firstFour;
    for (int s = 0; s < 4; ++s) {
        ASSERT_EQ(screens[static_cast<size_t>(s)].size(), 3u) << "screen " << s;
        firstFour.insert(screens[static_cast<size_t>(s)].begin(), screens[static_cast<size_t>(s)].end());
    }
    for (int t = 0; t < 12; ++t) EXPECT_EQ(firstFour.count(static_cast<IconType>(t)), 1u) << "scene " << t;
    for (IconType t : screens[4])
        EXPECT_EQ(std::count(screens[3].begin(), screens[3].end(), t), 0) << "scene " << static_cast<int>(t);
    EXPECT_TRUE(tw.HasLine("HOME SCENE: Restarting shuffle. All items shuffled."));
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(HubTest, TheMemoryCarriesTheCycleFromOneVisitToTheNext) {
    OpenHome(0);
    std::set<IconType> seen;
    for (int visit = 0; visit < 4; ++visit) {
        // The first visit was opened above. The later ones load the scene again, which brings a
        // new hub, so only what outlives the scene can keep the cycle going.
        if (visit > 0) {
            ASSERT_TRUE(tw->scenes().LoadScene("HomeScene"));
            Frames(1);
            hub = tw->FindObjectOfType<HomeSceneAnimated>();
        }
        for (IconType t : Types())
            EXPECT_TRUE(seen.insert(t).second) << "scene " << static_cast<int>(t) << " again";
    }
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_EQ(tw->FindAllWithTag(game::HomeSceneMemory::kTag).size(), 1u);
}

TEST_F(HubTest, IconsStandInAZigzagWithStaggeredPopUpsAndTheirOwnSortingBands) {
    OpenHome(0);
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    // The shipped scene sets firstIconDistance to -4.
    const Vec3 expected[] = {{-4, 2, 0}, {0, -2, 0}, {4, 2, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(icons[i]->object().position(), expected[i]) << i;
        EXPECT_FLOAT_EQ(icons[i]->appearDelay, 0.3f * static_cast<float>(i)) << i;
        EXPECT_EQ(icons[i]->orderNumber, static_cast<int>(i) + 1) << i;
    }
    Frames(1);  // contents load on the icons' first frame
    for (size_t i = 0; i < 3; ++i) {
        Object* content = icons[i]->iconContentContainer->GetChild(0);
        ASSERT_NE(content, nullptr);
        auto* mask = content->GetComponentInChildren<SpriteMask>();
        // Icon 0 gets the band from 100 to 199, icon 1 from 200 to 299 and icon 2 from 300 to 399.
        // The mask spans its whole band and the renderers stay strictly above its lower end, so
        // one icon's mask never reaches into another's pictures.
        const int band = 100 * (static_cast<int>(i) + 1);
        EXPECT_EQ(mask->backSortingOrder, band);
        EXPECT_EQ(mask->frontSortingOrder, band + 99);
        for (Renderer* r : content->GetComponentsInChildren<Renderer>()) {
            EXPECT_GT(r->sortingOrder, band);
            EXPECT_LT(r->sortingOrder, band + 100);
        }
    }
    EXPECT_FLOAT_EQ(MainCamera()->object().position().x, 0);
    // The bounds reach three units past the outer icons: x from -4 - 3 = -7 to 4 + 3 = 7, and y
    // from -2 - 3 = -5 to 2 + 3 = 5.
    Bounds b = hub->sceneBounds->GetBounds();
    EXPECT_EQ(b.min(), Vec3(-7, -5, 0));
    EXPECT_EQ(b.max(), Vec3(7, 5, 0));

    // Pop-ups at 0, 0.3 and 0.6 s from the start.
    Seconds(0.2f);
    EXPECT_GT(icons[0]->object().localScale().x, 0);
    EXPECT_EQ(icons[1]->object().localScale().x, 0);
    Seconds(0.2f);
    EXPECT_GT(icons[1]->object().localScale().x, 0);
    EXPECT_EQ(icons[2]->object().localScale().x, 0);
    Seconds(0.3f);
    EXPECT_GT(icons[2]->object().localScale().x, 0);
}

TEST_F(HubTest, TheDefaultsPutTheRowFromTheFirstIconDistanceAndCentreTheCamera) {
    OpenHome(0);
    hub->upperRowY = 2;
    hub->lowerRowY = -2;
    hub->iconDistanceX = 4;
    hub->firstIconDistance = 10;
    // No frame runs between this call and the checks, so the icons, the camera and the bounds must
    // all be in place when it returns. The icons stand at x = 10, 14 and 18, which centres the
    // camera on 14 and puts the bounds at 10 - 3 = 7 and 18 + 3 = 21.
    hub->DisplayIcons(
        {IconType::FOREST_SCENE, IconType::WATER_ACTIVITY_SCENE, IconType::NIGHT_ACTIVITY_SCENE});
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 3u) << "the old icons are going";
    EXPECT_EQ(icons[0]->object().position(), Vec3(10, 2, 0));
    EXPECT_EQ(icons[1]->object().position(), Vec3(14, -2, 0));
    EXPECT_EQ(icons[2]->object().position(), Vec3(18, 2, 0));
    EXPECT_EQ(icons[1]->iconType, IconType::WATER_ACTIVITY_SCENE);
    EXPECT_FLOAT_EQ(MainCamera()->object().position().x, 14);
    // Centring moves the camera sideways only; its depth stays at -10.
    EXPECT_FLOAT_EQ(MainCamera()->object().position().z, -10);
    EXPECT_EQ(hub->iconBounds.min(), Vec3(7, -5, 0));
    EXPECT_EQ(hub->iconBounds.max(), Vec3(21, 5, 0));
}

// Input and clock are first put in the opposite state, so the checks can't pass on defaults. Both
// live outside the home scene and would otherwise carry over into it.
TEST_F(HubTest, TheStartTurnsInputOnStopsTheClockAndPlaysTheGameMusic) {
    game::InputController::SetInputEnabled(false, tw->log());
    game::FindService<game::WorldTime>(tw.world())->SetClockSpeed(500);
    OpenHome(0);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    EXPECT_EQ(game::FindService<game::WorldTime>(tw.world())->GetCurrentClockSpeed(), 0);
    EXPECT_EQ(game::FindService<game::BackgroundMusicManager>(tw.world())->CurrentState,
              game::BackgroundMusicManager::State::GAME);
    // The button reports to the hub through its listener interface; the cast gives both sides of
    // the comparison the same pointer type.
    EXPECT_EQ(hub->reloadScenesButton->listener.get(),
              static_cast<game::HomeSceneReloadScenesButton::IListener*>(hub));
}

TEST_F(HubTest, TheBackgroundFollowsTheMajorPhaseOfDay) {
    struct Case {
        int hour, minute;
        const char* sprite;
    };
    const Case cases[] = {
        {23, 0, "Home/NightBackground"}, {5, 20, "Home/NightBackground"},   // sunrise under way, not yet half
        {5, 50, "Home/DayBackground"},                                      // past half way to sunrise
        {12, 0, "Home/DayBackground"},   {20, 50, "Home/NightBackground"},  // dusk past half way
    };
    for (const Case& c : cases) {
        // The time is set and a frame run before the scene opens, because the hub picks its
        // background from the phase that holds at its start. The same world serves every case, so
        // each one sets the clock anew.
        game::FindService<game::WorldTime>(tw.world())->SetTime(game::Clock(c.hour, c.minute, 0, 0, 3));
        Frames(1);  // the phase follows the clock
        OpenHome(0);
        EXPECT_EQ(hub->background->sprite, c.sprite) << c.hour << ":" << c.minute;
    }
}

TEST_F(HubTest, ARealTapOnTheReloadButtonSwapsTheIconsAfterAThirdOfASecond) {
    OpenHome(0);
    Seconds(1.5f);
    auto* button = tw->FindObjectOfType<game::HomeSceneReloadScenesButton>();
    ASSERT_NE(button, nullptr);
    // It rides in the view's lower right corner, one unit in from both edges.
    Vec3 local = button->object().localPosition();
    EXPECT_EQ(button->object().parent(), &MainCamera()->object());
    // The view reaches 8 units right and 5 down from the camera. Half the button's size and the
    // one unit gap are taken off those edges to give its centre, and a local depth of 10 cancels
    // the camera's -10.
    EXPECT_NEAR(local.x, 8 - 0.5f * button->measuredSize.x - 1, 1e-4);
    EXPECT_NEAR(local.y, 0.5f * button->measuredSize.y - 5 + 1, 1e-4);
    EXPECT_EQ(local.z, 10);

    std::vector<IconType> before = Types();
    std::vector<HomeSceneAnimatedIcon*> old = Icons();
    TapWorld(button->object().position());
    ASSERT_TRUE(button->tapCooldown);
    EXPECT_TRUE(Icons().empty()) << "the old icons shrink away elsewhere";
    // The old icons are moved under another container at once, which is how the shown list can be
    // empty while they are still shrinking.
    for (auto* icon : old) EXPECT_EQ(icon->object().parent(), hub->disappearingIconsContainer.get());
    // The tap itself took two frames, so these 18 bring the total to 20 frames, a third of a
    // second.
    Seconds(0.3f);
    ASSERT_EQ(Icons().size(), 3u);
    for (IconType t : Types()) EXPECT_EQ(std::count(before.begin(), before.end(), t), 0);
    EXPECT_EQ(hub->disappearingIconsContainer->childCount(), 0u) << "shrunk and destroyed";
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(HubTest, AReloadDuringThePopUpShrinksTheHalfGrownIconsAndNoneComesBack) {
    OpenHome(0);
    Seconds(0.35f);  // the first icon is growing, the third has not begun
    // References are kept instead of plain pointers because the icons are destroyed during the
    // test; a reference turns false then and can still be asked.
    std::vector<Ref<Object>> old;
    for (auto* i : Icons()) old.emplace_back(&i->object());
    hub->OnReloadScenesRequest();
    float maxLate = 0;
    // The reload came about 0.37 s after the start and these 17 frames run to 0.65 s, past the 0.6
    // s at which the third icon was due. They also end before the old icons are destroyed, so a
    // late pop-up would be seen.
    for (int f = 0; f < 17; ++f) {
        Frames(1);
        if (old[2]) maxLate = std::max(maxLate, old[2]->localScale().x);
    }
    EXPECT_EQ(maxLate, 0) << "the third icon's pending pop-up was called off";
    Seconds(0.1f);
    for (auto& o : old) EXPECT_FALSE(o) << "destroyed once shrunk";
    EXPECT_EQ(Icons().size(), 3u);
}

TEST_F(HubTest, AnIconTappedWhileItShrinksAwayIsIgnoredAndTheHubStaysOpen) {
    OpenHome(0);
    Seconds(1.5f);
    HomeSceneAnimatedIcon* leaving = Icons()[0];
    hub->OnReloadScenesRequest();
    Frames(2);
    ASSERT_EQ(leaving->object().parent(), hub->disappearingIconsContainer.get());
    // The touch is handed straight to the icon, so the result depends on how the icon and hub
    // treat a leaving icon and not on whether a finger could still hit it.
    leaving->OnTouchUp(true);
    EXPECT_TRUE(hub->buttonsEnabled);
    EXPECT_FALSE(tw.HasLine("OPEN SCENE"));
    Seconds(0.4f);
    ASSERT_EQ(Icons().size(), 3u);
    // A choice without stars starts its scene change after one second, so a wait of 1.5 s would
    // reveal one that had been accepted by mistake.
    Seconds(1.5f);
    EXPECT_EQ(Transitions(), 0);
    // The new icons can still be chosen.
    Icons()[1]->OnTouchUp(true);
    EXPECT_FALSE(hub->buttonsEnabled);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(HubTest, AChoiceDuringThePopUpKeepsTheOtherIconsFromPoppingUpLater) {
    OpenHome(0);
    Seconds(0.1f);
    auto icons = Icons();
    icons[0]->OnTouchUp(true);
    float later = 0;
    // 90 frames are 1.5 s, well past both pending pop-ups at 0.3 and 0.6 s. The largest scale is
    // kept so that a brief appearance counts too, even if the icon shrank again before the end.
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        later = std::max(later, icons[2]->object().localScale().x);
    }
    EXPECT_EQ(later, 0) << "the third icon was due at 0.6 s";
    EXPECT_EQ(icons[1]->object().localScale().x, 0);
}

TEST_F(HubTest, WithNoStarTheChosenSceneOpensOneSecondAfterTheTapAndNothingIsStored) {
    OpenHome(0);
    Seconds(1.5f);
    const game::SavedGame before = Saved();
    auto icons = Icons();
    HomeSceneAnimatedIcon* chosen = icons[1];
    // The name is copied now because the icon belongs to the home scene, which is gone by the time
    // the active scene is compared.
    const std::string scene = game::IconTypes::SceneName(chosen->iconType);
    TapWorld(chosen->object().position());  // a real tap through the input controller
    ASSERT_TRUE(tw.HasLine("OPEN SCENE: " + scene));
    EXPECT_FALSE(hub->buttonsEnabled);
    for (auto* i : icons) EXPECT_FALSE(i->tappingEnabled);

    // A reload after the choice is ignored.
    hub->OnReloadScenesRequest();
    Seconds(0.4f);
    EXPECT_EQ(Icons().size(), 3u);
    EXPECT_EQ(icons[0]->object().localScale().x, 0) << "the others shrank away in 0.4 s";
    EXPECT_EQ(icons[2]->object().localScale().x, 0);

    // The 0.4 s above were 24 frames, so about 36 more are expected here. If the change never
    // starts the result is -1, and the sum of 23 fails the check.
    const int frames = FramesUntil([&] { return Transitions() == 1; }, 2);
    // 0.4 s above plus these frames make 1.0 s from the tap, one frame of slack.
    EXPECT_NEAR(frames + 24, 60, 1);
    EXPECT_NEAR(chosen->object().position().x, MainCamera()->object().position().x, 1e-3);
    EXPECT_NEAR(chosen->object().position().y, MainCamera()->object().position().y, 1e-3);

    // Three seconds leave room for the change itself to finish; only then is the chosen scene the
    // active one.
    Seconds(3);
    EXPECT_EQ(tw->scenes().activeSceneName(), scene);
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(HubTest, WithOneStarTheStarFliesIntoTheIconAndTheSceneOpensAboutThreeSecondsAfterTheTap) {
    OpenHome(1);
    Seconds(2);  // the star has dropped in
    ASSERT_EQ(Stars().size(), 1u);
    SpriteRenderer* star = Stars()[0];
    const int played = Saved().playedGamesCount;
    HomeSceneAnimatedIcon* chosen = Icons()[2];
    chosen->OnTouchUp(true);
    // The frame number at the choice is the zero point for the timing below, which spans several
    // separate waits.
    const int tapFrame = tw->time().frameCount();

    Seconds(1.2f);  // moving to the middle, then the star waits half a second
    // The sway has to be off before the flight, as it would go on moving the star while the flight
    // steers it to the icon.
    for (auto* sway : star->object().GetComponents<game::SineMovement>()) EXPECT_FALSE(sway->enabled());
    Seconds(0.85f);  // 2.05 s: the star has reached the icon
    EXPECT_NEAR(star->object().position().x, chosen->object().position().x, 1e-3);
    EXPECT_NEAR(star->object().position().y, chosen->object().position().y, 1e-3);
    // 1080 degrees are three full turns, and the angle is kept as a running total instead of being
    // wrapped back to 0.
    EXPECT_NEAR(star->object().rotation(), 1080, 1e-2);
    EXPECT_EQ(Transitions(), 0);
    EXPECT_EQ(Saved().rewardStarCount, 1) << "deducted only when the change starts";

    FramesUntil([&] { return Transitions() == 1; }, 2);
    // Both frame numbers come from the same clock, so 180 frames between them give 3.0 s; the
    // tolerance of 0.05 s allows three frames either way.
    const float seconds = static_cast<float>(tw->time().frameCount() - tapFrame) / 60.0f;
    EXPECT_NEAR(seconds, 3.0f, 0.05f);
    EXPECT_EQ(Saved().rewardStarCount, 0);
    EXPECT_EQ(Saved().playedGamesCount, played + 1);
    EXPECT_NEAR(star->color.a, 0, 1e-3);
    EXPECT_NEAR(star->object().localScale().x, 3, 1e-3);
    EXPECT_GT(chosen->object().localScale().x, 1.1f) << "the icon grows under the panel";
    EXPECT_TRUE(tw.ErrorLines().empty());
}

// The saved count and the drawn stars are made to disagree by raising the count after the scene
// has opened. The hub must log this once and still go on: the count drops from 2 to 1, the game
// counts as played and the scene opens, so the player is not left stuck on the home scene.
TEST_F(HubTest, StarsHeldButNoStarToFlyIsAnErrorAndTheSceneOpensWithTheStarSpent) {
    OpenHome(0);  // the container drew no stars
    SetStars(2);
    Seconds(1.5f);
    const int played = Saved().playedGamesCount;
    HomeSceneAnimatedIcon* chosen = Icons()[0];
    const std::string scene = game::IconTypes::SceneName(chosen->iconType);
    chosen->OnTouchUp(true);
    FramesUntil([&] { return Transitions() == 1; }, 2);
    ASSERT_EQ(tw.ErrorLines().size(), 1u);
    EXPECT_NE(tw.ErrorLines()[0].find("2 stars held but no star to fly"), std::string::npos);
    EXPECT_EQ(Saved().rewardStarCount, 1);
    EXPECT_EQ(Saved().playedGamesCount, played + 1);
    Seconds(3);
    EXPECT_EQ(tw->scenes().activeSceneName(), scene);
}

TEST_F(HubTest, TwentyStarsDropInOneAfterAnotherOverFivePointThreeSeconds) {
    OpenHome(20);
    auto stars = Stars();
    ASSERT_EQ(stars.size(), 20u);
    const Vec3 c = hub->earnedStarsContainer->object().position();
    for (size_t i = 0; i < stars.size(); ++i) {
        EXPECT_EQ(stars[i]->object().name(), "reward star");
        EXPECT_EQ(stars[i]->object().parent(), &hub->earnedStarsContainer->object());
        EXPECT_EQ(stars[i]->sortingLayerName, "Overlay");
        // Orders run from 1000 to 1019, so a later star is drawn over an earlier one and no two
        // share an order.
        EXPECT_EQ(stars[i]->sortingOrder, 1000 + static_cast<int>(i));
        EXPECT_EQ(stars[i]->sprite, "Stars/RewardStar");
        Vec3 p = stars[i]->object().position();
        EXPECT_LE(std::fabs(p.x - c.x), 1.0f);
        // A star waits eight units above the container, give or take one, so c.y + 7 is the lowest
        // height at which it can start. The drop checks below use that height as their limit.
        EXPECT_LE(std::fabs(p.y - (c.y + 8)), 1.0f);
        EXPECT_GE(stars[i]->object().localScale().x, 0.9f);
        EXPECT_LE(stars[i]->object().localScale().x, 1.1f);
    }
    // This moment lies between the starts of the last two drops: star 18 is already below the
    // limit while star 19 still waits above it.
    Seconds(4.25f);
    EXPECT_GE(stars[19]->object().position().y, c.y + 7) << "the last star has not begun to drop";
    EXPECT_LT(stars[18]->object().position().y, c.y + 7) << "the one before it has";
    Seconds(1.1f);
    for (auto* s : stars) {
        // A resting star may be up to 1 unit off the container's height and bob by another 0.25;
        // the last term is rounding slack.
        EXPECT_LE(std::fabs(s->object().position().y - c.y), 1.0f + 0.25f + 1e-3);
        EXPECT_EQ(s->object().GetComponents<game::SineMovement>().size(), 2u) << "rotating and bobbing";
    }
}

TEST_F(HubTest, AStoredCountOutsideZeroToTwentyDrawsNoMoreThanTwentyStars) {
    OpenHome(5000);
    EXPECT_EQ(Stars().size(), 20u);
    // The second load happens in the same world and replaces the first home scene, so the 20 stars
    // counted before must not show up in this count.
    OpenHome(-3);
    EXPECT_EQ(Stars().size(), 0u);
    Seconds(1.5f);
    Icons()[0]->OnTouchUp(true);
    FramesUntil([&] { return Transitions() == 1; }, 2);
    // The stored number stays exactly -3: it is neither lowered to -4 nor corrected to 0, and the
    // scene change starts all the same.
    EXPECT_EQ(Saved().rewardStarCount, -3) << "a negative count spends nothing";
}

}  // namespace
