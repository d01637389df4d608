// The developer world scene and the world's templates load cleanly and come alive.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "game/input/InputController.h"
#include "game/world/SeasonChangeManager.h"
#include "game/world/WeatherCloudBehavior.h"
#include "game/world/WeatherEffectScript.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestWorld.h"

namespace {

// The world is a member, so it is built before SetUp and destroyed after TearDown; both resets
// therefore run while it exists.
class WorldSceneTest : public ::testing::Test {
protected:
    // The input state is reached through static calls and does not belong to tw, so it is reset on
    // both sides to keep one test's state out of the next.
    void SetUp() override { game::InputController::ResetForTests(); }
    void TearDown() override { game::InputController::ResetForTests(); }
    testing_support::TestWorld tw;
};

TEST_F(WorldSceneTest, TheTemplatesBuildWithoutErrors) {
    for (const char* path : {"Sky/Sky", "Weather/RainCloud", "Weather/WeatherEffects",
                             "Weather/RainCloudHint", "Seasons/SeasonChangeOverlay"}) {
        engine::Template t = tw->resources().LoadTemplate(path);
        // An invalid template ends the test here, before Instantiate could be given it; a failed
        // Instantiate only records a failure and the loop goes on.
        ASSERT_TRUE(t.valid()) << path;
        EXPECT_NE(tw->Instantiate(t), nullptr) << path;
    }
    // Errors logged once the new objects start running are caught too, not just those from
    // loading.
    tw.Frames(2);
    for (const auto& line : tw.ErrorLines()) ADD_FAILURE() << line;
}

TEST_F(WorldSceneTest, LoadsAndLives) {
    ASSERT_TRUE(tw->scenes().LoadScene("WorldScene"));
    tw.Frames(2);
    for (const auto& line : tw.ErrorLines()) ADD_FAILURE() << line;

    auto* clock = tw->FindObjectOfType<game::WorldTime>();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetTime().hour(), 12);
    EXPECT_FLOAT_EQ(clock->GetCurrentClockSpeed(), 500);

    engine::Object* sun = tw->Find("Sky/Orbits/Sun");
    ASSERT_NE(sun, nullptr);
    auto* sunSkeleton = sun->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(sunSkeleton, nullptr);
    // The two animations must play at the same time, each on its own track.
    EXPECT_EQ(sunSkeleton->CurrentAnimationName(1), "glow_rotate");
    EXPECT_EQ(sunSkeleton->CurrentAnimationName(2), "look_around");
    // Near noon the sun stands high.
    EXPECT_GT(sun->position().y, 2);

    auto* cloud = tw->FindObjectOfType<game::WeatherCloudBehavior>();
    ASSERT_NE(cloud, nullptr);
    // Calls the handler directly, so no touch has to be simulated or aimed at the cloud.
    cloud->OnTouchUp(true);
    // One second is 60 frames of kFrame, time for more than 20 drops to be alive at once.
    tw.Seconds(1);
    auto* rain = tw->Find("RainCloud/Rain")->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(rain->particleCount(), 20);

    // Into fall: leaves once the transition is far enough.
    tw->FindObjectOfType<game::WorldSeason>()->SetSeason(game::Season::FALL);
    tw.Seconds(7);
    auto* effects = tw->FindObjectOfType<game::WeatherEffectScript>();
    EXPECT_TRUE(effects->areLeavesFalling());
    // Input must be on at this point, so a season change that left it disabled fails here.
    EXPECT_TRUE(game::InputController::IsInputEnabled());
    // The log is not cleared after the first check, so this covers the whole run and repeats any
    // error from loading.
    for (const auto& line : tw.ErrorLines()) ADD_FAILURE() << line;
}

}  // namespace
