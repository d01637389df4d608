// Start-up from the shipped start scene: the stored keys of a first launch, the services, the
// intro and the way on to the main menu and the home scene.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/storage/RemoteSettings.h"
#include "engine/storage/Settings.h"
#include "engine/world/World.h"
#include "game/app/ApplicationSetupScript.h"
#include "game/app/MainMenuScene.h"
#include "game/app/PlayButtonScript.h"
#include "game/app/SavedGameState.h"
#include "game/app/SceneChangeManager.h"
#include "game/app/StoredKeys.h"
#include "game/util/FindService.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"

using namespace engine;
using game::StoredKeys;
using testing_support::TestWorld;

namespace {

// A fixed clock in seconds lets the stored times be compared exactly. The value, and the value
// plus 3600, stay below 2147483647, so the casts to int lose nothing.
constexpr double kStartUpNow = 1766490000;

struct StartUpTest : app_test::AppTest {
    TestWorld tw;

    void Launch() {
        // The clock is set before the scene loads, because the start-up stores the current time.
        tw->time().SetUtcNow(kStartUpNow);
        ASSERT_TRUE(tw->scenes().LoadScene("InitScene"));
    }
    // Frames until the scene is active; the frame count, or -1.
    int FramesUntilScene(const std::string& name, int limit) {
        // Checks after each frame and returns at once, so the world stands just behind the frame
        // in which the scene came in and callers can count on from there. If the scene is already
        // active the result is 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            app_test::Frames(tw, 1);
            if (tw->scenes().activeSceneName() == name) return i;
        }
        return -1;
    }
    Settings& settings() { return tw->settings(); }
};

TEST_F(StartUpTest, AFirstLaunchFromTheStartSceneToTheHomeScene) {
    Launch();
    EXPECT_EQ(tw->context().Get<game::SceneChangeManager>(), nullptr)
        << "empty until the persistent object starts";
    tw.Frames(1);

    // Stored at start, from an empty data folder.
    EXPECT_EQ(settings().GetString(StoredKeys::SAVED_GAME_STATE),
              R"({"rewardStarCount":5,"playedGamesCount":0,"watchedVideosCount":0})");
    EXPECT_EQ(settings().GetInt(StoredKeys::LAST_REWARD_TIME), static_cast<int>(kStartUpNow));
    EXPECT_EQ(settings().GetInt(StoredKeys::LAST_OPEN_TIME), static_cast<int>(kStartUpNow));
    // The type is checked as well as the value, so that a share stored as another type would not
    // pass.
    EXPECT_EQ(settings().TypeOf(StoredKeys::REWARD_PERCENTAGE), Settings::Type::FLOAT);
    EXPECT_EQ(settings().GetFloat(StoredKeys::REWARD_PERCENTAGE), 0.25f);
    ASSERT_EQ(settings().TypeOf(StoredKeys::REWARD_AFTER_SCENE), Settings::Type::INT);
    // The draw is random, so either result is right; the test only insists on a clean 0 or 1.
    const int reward = settings().GetInt(StoredKeys::REWARD_AFTER_SCENE);
    EXPECT_TRUE(reward == 0 || reward == 1) << reward;
    // Neither counter exists yet. They are first written when the intro has ended and the menu has
    // started, not prepared with a zero.
    EXPECT_FALSE(settings().HasKey(StoredKeys::MAIN_MENU_SEEN_COUNT));
    EXPECT_FALSE(settings().HasKey(StoredKeys::INTRO_VIDEO_WATCH_COUNT));

    // The services, the pacing and the season.
    Object* world = tw->Find("World");
    ASSERT_NE(world, nullptr);
    const engine::WorldContext& context = tw->context();
    EXPECT_EQ(context.Get<game::WorldTime>(), world->GetComponent<game::WorldTime>());
    EXPECT_EQ(context.Get<game::WorldTimePhaseOfDay>(), world->GetComponent<game::WorldTimePhaseOfDay>());
    EXPECT_EQ(context.Get<game::WeatherManager>(), world->GetComponent<game::WeatherManager>());
    EXPECT_EQ(context.Get<game::WorldSeason>(), world->GetComponent<game::WorldSeason>());
    EXPECT_EQ(context.Get<game::SceneChangeManager>(), world->GetComponent<game::SceneChangeManager>());
    EXPECT_EQ(context.Get<game::SavedGameState>(), world->GetComponent<game::SavedGameState>());
    EXPECT_EQ(context.Get<game::BackgroundMusicManager>(),
              tw->Find("GameMusic")->GetComponent<game::BackgroundMusicManager>());
    // The comparisons above would also hold if both sides were null, so this line makes sure that
    // every service is really there.
    EXPECT_TRUE(context.Get<game::WorldTime>() && context.Get<game::WorldTimePhaseOfDay>() &&
                context.Get<game::WeatherManager>() && context.Get<game::WorldSeason>() &&
                context.Get<game::SceneChangeManager>() && context.Get<game::BackgroundMusicManager>() &&
                context.Get<game::SavedGameState>());
    EXPECT_EQ(context.Get<game::WorldSeason>()->GetSeason(), game::Season::SUMMER);
    EXPECT_EQ(tw->time().vSyncCount(), 1);
    EXPECT_EQ(tw->time().targetFrameRate(), 60);

    // The intro (3.5 s) lets the menu in; the persistent objects and both canvases stay.
    EXPECT_NEAR(FramesUntilScene("MainMenu", 600), 3.5 * 60, 2);
    // The same pointer as before the change: the object was carried over, not made anew by the
    // menu scene.
    EXPECT_EQ(tw->Find("World"), world);
    EXPECT_NE(tw->Find("GameMusic"), nullptr);
    EXPECT_EQ(tw->Find("Intro"), nullptr);
    EXPECT_EQ(tw->Find("IntroPlayer"), nullptr);
    int canvases = 0;
    for (Object* root : tw->RootObjects()) canvases += root->name() == "TransitionCanvas";
    EXPECT_EQ(canvases, 2);

    // The menu's start, then its ten seconds and the change.
    app_test::Frames(tw, 1);
    ASSERT_NE(tw->FindObjectOfType<game::MainMenuScene>(), nullptr);
    EXPECT_EQ(settings().GetInt(StoredKeys::MAIN_MENU_SEEN_COUNT), 1);
    EXPECT_EQ(settings().GetInt(StoredKeys::INTRO_VIDEO_WATCH_COUNT), 1);
    EXPECT_EQ(game::FindService<game::BackgroundMusicManager>(tw.world())->CurrentState,
              game::BackgroundMusicManager::State::MAIN_MENU);
    // 10 s on the menu, 0.8 s slide-in, 0.8 s hold of the load; the menu started in the frame above.
    EXPECT_NEAR(FramesUntilScene("HomeScene", 1200), 11.6 * 60, 1);
    EXPECT_FALSE(game::InputController::IsInputEnabled()) << "input stays off until 0.5 s after the switch";
    // Half a second is 30 frames; the extra one is slack.
    app_test::Frames(tw, 31);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    EXPECT_EQ(settings().GetInt(StoredKeys::MAIN_MENU_SEEN_COUNT), 1) << "the menu was shown once";
    // The message is built only when the check fails, and then there is a first line. On success
    // front() is not reached, which matters because the list is empty.
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines().front();
}

TEST_F(StartUpTest, ARelaunchCountsAgainAndLeavesTheRecordAlone) {
    Launch();
    ASSERT_GT(FramesUntilScene("MainMenu", 600), 0);
    // The first launch must get as far as the menu's start, or there would be no count of 1 for
    // the second launch to raise.
    app_test::Frames(tw, 1);
    tw.Relaunch();
    // With the old lines gone, the message looked for below can only come from the second launch.
    tw.ClearLines();
    // The clock is set by hand because Launch() would put it back to the first launch's time. An
    // hour later the start-up has to report 3600 seconds since the stored reward time, keep that
    // time, and move only the time of opening.
    tw->time().SetUtcNow(kStartUpNow + 3600);
    ASSERT_TRUE(tw->scenes().LoadScene("InitScene"));
    ASSERT_GT(FramesUntilScene("MainMenu", 600), 0);
    app_test::Frames(tw, 1);
    EXPECT_EQ(settings().GetInt(StoredKeys::MAIN_MENU_SEEN_COUNT), 2);
    EXPECT_EQ(settings().GetInt(StoredKeys::INTRO_VIDEO_WATCH_COUNT), 2);
    EXPECT_TRUE(tw.HasLine("Time since last reward: 3600"));
    EXPECT_EQ(settings().GetString(StoredKeys::SAVED_GAME_STATE),
              R"({"rewardStarCount":5,"playedGamesCount":0,"watchedVideosCount":0})");
    EXPECT_EQ(settings().GetInt(StoredKeys::LAST_REWARD_TIME), static_cast<int>(kStartUpNow));
    EXPECT_EQ(settings().GetInt(StoredKeys::LAST_OPEN_TIME), static_cast<int>(kStartUpNow + 3600));
}

TEST_F(StartUpTest, ThePlayButtonStartsTheChangeAtOnceAndTheTimerStartsItsOwn) {
    Launch();
    ASSERT_GT(FramesUntilScene("MainMenu", 600), 0);
    app_test::Frames(tw, 1);
    auto* button = tw->FindObjectOfType<game::PlayButtonScript>();
    ASSERT_NE(button, nullptr);
    button->OnTouchUp(true);
    EXPECT_EQ(game::FindService<game::SceneChangeManager>(tw.world())->transitionCount, 1);
    // The change starts inside OnTouchUp, so the count is exact: 48 frames of slide-in and 48 of
    // hold.
    EXPECT_EQ(FramesUntilScene("HomeScene", 200), 96);
    // The menu's timer belonged to the menu and went with it.
    app_test::Frames(tw, 700);
    EXPECT_EQ(game::FindService<game::SceneChangeManager>(tw.world())->transitionCount, 1);
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines().front();
}

TEST_F(StartUpTest, ATapJustBeforeTheTenSecondsMeetsTheTimersOwnChange) {
    Launch();
    ASSERT_GT(FramesUntilScene("MainMenu", 600), 0);
    // The tap falls 30 frames before the timer's 600, so the timer fires while the menu is still
    // active and the first panel is sliding in.
    app_test::Frames(tw, 1 + 570);  // the menu's start, then 9.5 s
    tw->FindObjectOfType<game::PlayButtonScript>()->OnTouchUp(true);
    app_test::Frames(tw, 30);
    EXPECT_EQ(game::FindService<game::SceneChangeManager>(tw.world())->transitionCount, 2)
        << "both changes run, on panels of their own";
    // The tap's change is due 96 frames after the tap, and 30 of them have already gone by.
    EXPECT_EQ(FramesUntilScene("HomeScene", 200), 96 - 30);
    // The timer's change runs about 30 frames behind and loads the home scene once more. 200
    // further frames cover its activation, its return of input and its fade-out, so both requests
    // on the input switch must be settled by then.
    app_test::Frames(tw, 200);
    EXPECT_EQ(tw->scenes().activeSceneName(), "HomeScene");
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    EXPECT_EQ(game::InputController::InputDisabledCount(), 0);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines().front();
}

// The intro alone, over a one-second clip and an empty "MainMenu".
struct IntroTest : app_test::AppTest {
    TestWorld tw{{.contentDir = GROVE_FIXTURES_DIR "/start_up"}};
    game::InitGameScene* intro = nullptr;

    IntroTest() {
        // Loading creates the objects, but no frame has run yet, so a test can still alter the
        // intro before it starts.
        tw->scenes().LoadScene("InitScene");
        // ASSERT cannot be used in a constructor, so each test checks the pointer itself first.
        intro = tw->FindObjectOfType<game::InitGameScene>();
    }
    int FramesUntilMenu(int limit) {
        for (int i = 1; i <= limit; ++i) {
            app_test::Frames(tw, 1);
            if (tw->scenes().activeSceneName() == "MainMenu") return i;
        }
        return -1;
    }
};

TEST_F(IntroTest, TheEndOfTheClipCountsAndLetsTheMenuIn) {
    ASSERT_NE(intro, nullptr);
    // Starting from 6 shows that the count is raised by one and not simply set to 1.
    tw->settings().SetInt(StoredKeys::INTRO_VIDEO_WATCH_COUNT, 6);
    EXPECT_NEAR(FramesUntilMenu(200), 60, 1);
    EXPECT_EQ(tw->settings().GetInt(StoredKeys::INTRO_VIDEO_WATCH_COUNT), 7);
    EXPECT_NE(tw->Find("MenuMarker"), nullptr);
    EXPECT_TRUE(tw.ErrorLines().empty());
}

TEST_F(IntroTest, ABrokenClipLetsTheMenuInAtOnceAndCountsNothing) {
    ASSERT_NE(intro, nullptr);
    tw->settings().SetInt(StoredKeys::INTRO_VIDEO_WATCH_COUNT, 4);
    intro->introClip = "Intro/NoSuchClip";  // creation has run; the intro starts with the first frame
    const int toMenu = FramesUntilMenu(200);
    // Both bounds are needed: the -1 for a menu that never came would satisfy the upper one.
    EXPECT_GT(toMenu, 0);
    EXPECT_LE(toMenu, 2) << "the error allows the menu as soon as it is loaded";
    EXPECT_TRUE(tw.HasLine("Error: "));
    EXPECT_EQ(tw->settings().GetInt(StoredKeys::INTRO_VIDEO_WATCH_COUNT), 4);
}

TEST_F(IntroTest, TheHeldMenuComesInOnlyWhenAllowed) {
    ASSERT_NE(intro, nullptr);
    // Two frames start the intro and its load of the menu, which is then held back by its
    // activation flag.
    app_test::Frames(tw, 2);
    ASSERT_NE(intro->sceneLoadOperation, nullptr);
    EXPECT_FALSE(intro->sceneLoadOperation->allowSceneActivation);
    // This call takes effect only once the clip has ended. Seven frames into a one-second clip the
    // menu therefore stays held, while AllowSceneToLoad below lets it in regardless of the clip.
    intro->AllowSceneToLoadAfterVideo();  // the clip is still playing: nothing
    app_test::Frames(tw, 5);
    EXPECT_EQ(tw->scenes().activeSceneName(), "InitScene");
    EXPECT_FALSE(intro->isVideoCompleted);
    intro->AllowSceneToLoad();
    app_test::Frames(tw, 1);
    EXPECT_EQ(tw->scenes().activeSceneName(), "MainMenu");
    // The clip never reached its end, so nothing was counted although the menu came in.
    EXPECT_FALSE(tw->settings().HasKey(StoredKeys::INTRO_VIDEO_WATCH_COUNT));
}

// The draw alone, in a World of its own per seed (settings in memory).
int RewardedLaunches(float share, int launches) {
    int rewarded = 0;
    // The seeds are fixed, so every run makes the same draws and the totals do not vary between
    // runs.
    for (int seed = 1; seed <= launches; ++seed) {
        World w({.seed = static_cast<uint64_t>(seed)});
        w.log().SetEchoToStderr(false);
        w.log().SetSink([](std::string_view) {});
        // The share must be set before the component is added: the draw is made as it is created,
        // and no frame is run here.
        w.remoteSettings().SetFloat(StoredKeys::REWARD_ON_SCENE_COMPLETE_SHARE, share);
        w.CreateObject("World")->AddComponent<game::ApplicationSetupScript>();
        EXPECT_EQ(w.settings().GetFloat(StoredKeys::REWARD_PERCENTAGE), share);
        // A launch adds 1 or 0. The fallback of -100 makes a missing key drag the total far out of
        // range instead of passing for "no reward".
        rewarded += w.settings().GetInt(StoredKeys::REWARD_AFTER_SCENE, -100);
    }
    return rewarded;
}

TEST(RewardDrawTest, TheShareDecidesTheLaunchesThatRewardCompletions) {
    EXPECT_EQ(RewardedLaunches(0, 200), 0) << "share 0 never rewards";
    // About one launch in four; the bounds are five standard deviations wide.
    const int quarter = RewardedLaunches(0.25f, 400);
    EXPECT_GT(quarter, 100 - 45);
    EXPECT_LT(quarter, 100 + 45);
}

TEST(RewardDrawTest, AShareOutOfRangeIsClampedWithAnErrorAndNeverStoredAsItCame) {
    // Below the range the share becomes 0 and above it 1; the second value of each pair is what
    // must be kept.
    for (auto [given, kept] : {std::pair{-5.0f, 0.0f}, std::pair{7.0f, 1.0f}}) {
        std::vector<std::string> errors;
        World w({.seed = 3});
        w.log().SetEchoToStderr(false);
        // The sink keeps error lines only, as copies, so the count below is not disturbed by
        // ordinary messages.
        w.log().SetSink([&errors](std::string_view l) {
            if (l.starts_with("ERROR: ")) errors.emplace_back(l);
        });
        w.remoteSettings().SetFloat(StoredKeys::REWARD_ON_SCENE_COMPLETE_SHARE, given);
        w.CreateObject("World")->AddComponent<game::ApplicationSetupScript>();
        EXPECT_EQ(w.settings().GetFloat(StoredKeys::REWARD_PERCENTAGE), kept) << given;
        // The corrected share is written back to the remote settings as well. The fallback of 0.25
        // matches neither expected value, so a missing entry would fail.
        EXPECT_EQ(w.remoteSettings().GetFloat(StoredKeys::REWARD_ON_SCENE_COMPLETE_SHARE, 0.25f), kept) << given;
        ASSERT_EQ(errors.size(), 1u) << given;
        EXPECT_NE(errors[0].find("REWARD_ON_SCENE_COMPLETE_SHARE"), std::string::npos) << errors[0];
    }
}

TEST(RewardDrawTest, TheShareIsReadOnceAndAnUpdateLaterOnlyLogs) {
    std::vector<std::string> lines;
    World w({.seed = 3});
    w.log().SetEchoToStderr(false);
    w.log().SetSink([&lines](std::string_view l) { lines.emplace_back(l); });
    // A share of 0 can only draw "no reward" and a share of 1 only "reward". If the update below
    // caused a new draw or a new store, both checks would see 1 instead of 0.
    w.remoteSettings().SetFloat(StoredKeys::REWARD_ON_SCENE_COMPLETE_SHARE, 0);
    w.CreateObject("World")->AddComponent<game::ApplicationSetupScript>();
    w.remoteSettings().SetFloat(StoredKeys::REWARD_ON_SCENE_COMPLETE_SHARE, 1);
    EXPECT_EQ(w.settings().GetInt(StoredKeys::REWARD_AFTER_SCENE), 0);
    EXPECT_EQ(w.settings().GetFloat(StoredKeys::REWARD_PERCENTAGE), 0);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "REMOTE SETTINGS UPDATED"), lines.end());
}

}  // namespace
