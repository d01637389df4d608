// Autoplay: the whole road from the start scene through every activity scene and home again,
// and the completion reports it makes beside a script.
#include <gtest/gtest.h>

#include <set>

#include "game/home/HomeTestSupport.h"
#include "engine/storage/RemoteSettings.h"
#include "game/app/InitGameScene.h"
#include "game/app/SceneCompletionManager.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/input/CameraContainingSceneSetup.h"

using game::AutoplayDriver;
using game::IconType;

namespace {

TEST(AutoplayDriverRoad, PlaysEveryActivitySceneOnceFromTheStartAndEndsAtHome) {
    game::Global::Reset();
    game::InputController::ResetForTests();
    testing_support::TestWorld tw({.contentDir = home_test::RoadContent::Dir()});
    // Every completion gives a star back, so every visit can spend one.
    tw->remoteSettings().SetFloat(game::StoredKeys::REWARD_ON_SCENE_COMPLETE_SHARE, 1);
    AutoplayDriver* driver = AutoplayDriver::Create(tw.world(), "", false);
    driver->playScenes = false;  // stand-in scenes: nothing to play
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
    const game::SavedGame saved = game::Global::savedGameState->savedGame();
    EXPECT_EQ(saved.playedGamesCount, 12);
    EXPECT_EQ(saved.rewardStarCount, 4);
    EXPECT_GE(driver->shotCount, 2 + 12 * 2) << "a step for each screen, none saved without a surface";
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
    game::Global::Reset();
    game::InputController::ResetForTests();
}

struct CompletionReports : home_test::HomeTest {};

TEST_F(CompletionReports, BesideAScriptItOnlyReportsEachSceneCompletionAfterAWhile) {
    AutoplayDriver* driver = AutoplayDriver::Create(tw.world(), "", true);
    SetReward(false);
    Frames(1);
    ASSERT_TRUE(tw->scenes().LoadScene("WinterActivityScene"));
    Frames(1);
    auto* manager = game::CameraContainingSceneSetup::GetSceneCompletionManager(tw.world());
    Seconds(2.9f);
    EXPECT_FALSE(manager->completionOverlay) << "not yet";
    Seconds(0.2f);
    ASSERT_TRUE(manager->completionOverlay);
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
    // A scene opened again is reported again.
    ASSERT_TRUE(tw->scenes().LoadScene("WinterActivityScene"));
    Seconds(3.5f);
    EXPECT_TRUE(game::CameraContainingSceneSetup::GetSceneCompletionManager(tw.world())->completionOverlay);
    EXPECT_TRUE(driver->played.empty()) << "the script chose the scenes";
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

}  // namespace
