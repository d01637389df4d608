// Every activity scene is played to its completion by its player, by touch only, in the shipped
// scene, and the completion overlay shows once.
#include <gtest/gtest.h>

#include "game/activities/ActivityWorld.h"
#include "game/autoplay/ScenePlayer.h"

namespace {

struct PlayedByTouch : activities_test::ActivityWorld, ::testing::WithParamInterface<int> {};

TEST_P(PlayedByTouch, ReachesTheCompletionOverlayOnce) {
    const auto type = static_cast<game::IconType>(GetParam());
    if (type == game::IconType::FOREST_SCENE) GTEST_SKIP() << "free play: no completion";
    ASSERT_TRUE(game::ScenePlayerFor(type).play) << "every activity scene has a player";
    const std::string scene = game::IconTypes::SceneName(type);
    Open(scene);
    ASSERT_TRUE(PlayByTouch(type)) << scene << " was not completed by its player";
    Seconds(3);
    EXPECT_EQ(CountRoots(completion()->completionOverlay->name()), 1) << "one overlay";
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

INSTANTIATE_TEST_SUITE_P(EveryScene, PlayedByTouch, ::testing::Range(0, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return game::IconTypes::SceneName(static_cast<game::IconType>(info.param));
                         });

}  // namespace
