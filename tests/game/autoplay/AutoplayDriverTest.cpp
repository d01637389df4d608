// Autoplay: the whole road from the start scene through every activity scene and home again,
// and the scenes it plays beside a script; stand-in scenes finished by a stand-in player's tap.
#include <gtest/gtest.h>

#include <set>

#include "game/app/SavedGameState.h"
#include "game/home/HomeTestSupport.h"
#include "engine/storage/RemoteSettings.h"
#include "game/app/InitGameScene.h"
#include "game/app/SceneCompletionManager.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/PlayerHands.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/util/FindService.h"
#include "game/world/CameraContainingSceneSetup.h"

using game::AutoplayDriver;
using game::IconType;

namespace {

// Plays a stand-in scene as a child would: taps its "Done" button (the forest has none).
engine::Routine TapDone(game::PlayerHands& hands) {
    if (engine::Object* done = hands.world().Find("Done")) {
        const engine::Vec2 at = done->position().xy();
        co_await hands.Tap(at);
    }
    co_await engine::Seconds(0.5f);
}
game::ScenePlayer StandInPlayer(IconType) { return {TapDone, 20}; }

TEST(AutoplayDriverRoad, PlaysEveryActivitySceneOnceFromTheStartAndEndsAtHome) {
    game::InputController::ResetForTests();
    testing_support::TestWorld tw({.contentDir = home_test::RoadContent::Dir()});
    // Every completion gives a star back, so every visit can spend one.
    tw->remoteSettings().SetFloat(game::StoredKeys::REWARD_ON_SCENE_COMPLETE_SHARE, 1);
    AutoplayDriver* driver = AutoplayDriver::Create(tw.world(), "", false);
    driver->playerFor = StandInPlayer;
    ASSERT_TRUE(tw->scenes().LoadScene("InitScene"));
    bool sawMenu = false;
    for (int f = 0; f < 60 * 400 && !driver->finished; ++f) {
        for (auto* init : tw->FindObjectsOfType<game::InitGameScene>())
            if (init->sceneLoadOperation) home_test::WaitForRead(init->sceneLoadOperation);
        home_test::WaitForReads(tw.world());
        tw.Frames(1);
        sawMenu = sawMenu || tw->scenes().activeSceneName() == "MainMenu";
    }
    ASSERT_TRUE(driver->finished) << "still in " << tw->scenes().activeSceneName();
    EXPECT_TRUE(sawMenu);
    EXPECT_EQ(tw->scenes().activeSceneName(), "HomeScene");
    std::set<IconType> distinct(driver->played.begin(), driver->played.end());
    EXPECT_EQ(driver->played.size(), 12u);
    EXPECT_EQ(distinct.size(), 12u);
    // Five stars at the first launch; each visit spends one and each completion but the forest's
    // (it has none) gives one back.
    const game::SavedGame saved = game::FindService<game::SavedGameState>(tw.world())->savedGame();
    EXPECT_EQ(saved.playedGamesCount, 12);
    EXPECT_EQ(saved.rewardStarCount, 4);
    EXPECT_GE(driver->shotCount, 2 + 12 * 2) << "a step for each screen, none saved without a surface";
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
    game::InputController::ResetForTests();
}

struct CompletionReports : home_test::HomeTest {};

TEST_F(CompletionReports, BesideAScriptItPlaysEachActivitySceneTheScriptOpensByTouch) {
    AutoplayDriver* driver = AutoplayDriver::Create(tw.world(), "", true);
    driver->playerFor = StandInPlayer;
    SetReward(false);
    Frames(1);
    ASSERT_TRUE(tw->scenes().LoadScene("WinterActivityScene"));
    Frames(1);
    auto* manager = game::CameraContainingSceneSetup::GetSceneCompletionManager(tw.world());
    Seconds(0.5f);
    ASSERT_TRUE(manager->completionOverlay) << "the player's tap on the button completes it";
    EXPECT_EQ(manager->completionOverlay->FindChild("TrySameSceneAgain")
                  ->GetComponent<game::HomeSceneAnimatedIcon>()
                  ->iconType,
              IconType::WINTER_ACTIVITY_SCENE);

    // The forest has no completion; the home scene is none of autoplay's business.
    for (const char* scene : {"ForestScene", "HomeScene"}) {
        ASSERT_TRUE(tw->scenes().LoadScene(scene));
        Seconds(5);
        EXPECT_EQ(tw->FindWithTag("SceneConfig")
                      ? game::CameraContainingSceneSetup::GetSceneCompletionManager(tw.world())
                            ->completionOverlay.get()
                      : nullptr,
                  nullptr)
            << scene;
    }
    // A scene opened again is played again.
    ASSERT_TRUE(tw->scenes().LoadScene("WinterActivityScene"));
    Seconds(1);
    EXPECT_TRUE(game::CameraContainingSceneSetup::GetSceneCompletionManager(tw.world())->completionOverlay);
    EXPECT_TRUE(driver->played.empty()) << "the script chose the scenes";
    EXPECT_TRUE(driver->failed.empty());
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

TEST_F(CompletionReports, ASceneWithNoPlayerIsNeverCompletedForIt) {
    AutoplayDriver* driver = AutoplayDriver::Create(tw.world(), "", true);
    driver->playerFor = [](IconType) { return game::ScenePlayer{}; };
    Frames(1);
    ASSERT_TRUE(tw->scenes().LoadScene("WinterActivityScene"));
    Seconds(5);
    EXPECT_FALSE(game::CameraContainingSceneSetup::GetSceneCompletionManager(tw.world())->completionOverlay);
    EXPECT_EQ(driver->failed, std::vector<IconType>{IconType::WINTER_ACTIVITY_SCENE});
    EXPECT_TRUE(tw.HasLine("ERROR: AUTOPLAY: \"WinterActivityScene\" has no player"));
}

}  // namespace
