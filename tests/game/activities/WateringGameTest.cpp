// The watering game in the shipped spring scene: the plants pop up one a report as the counted
// drops pass their thresholds, and the scene completes three seconds after the last.
#include <gtest/gtest.h>

#include "game/activities/ActivityWorld.h"
#include "game/activities/WateringGameScript.h"
#include "game/props/WaterParticleTrigger.h"
#include "game/props/WateredPopupObject.h"

namespace {

class WateringGameTest : public activities_test::ActivityWorld {
protected:
    void SetUp() override {
        Open("SpringActivityScene");
        game = tw->FindObjectOfType<game::WateringGameScript>();
        ASSERT_NE(game, nullptr);
        // The tests report drops by hand, so this trigger only serves as the sender and no water
        // has to be poured.
        trigger = tw->CreateObject("Trigger")->AddComponent<game::WaterParticleTrigger>();
    }
    int Up() const {
        int n = 0;
        // HasAppeared counts as 0 or 1, so the sum is the number of plants that are up.
        for (auto& w : game->waterables) n += w.get()->GetComponent<game::WateredPopupObject>()->HasAppeared();
        return n;
    }
    game::WateringGameScript* game = nullptr;
    game::WaterParticleTrigger* trigger = nullptr;
};

TEST_F(WateringGameTest, ThresholdsStartAtFortyAndRiseAndThePlantsAreInTheirOrder) {
    ASSERT_GE(game->waterables.size(), 3u);
    ASSERT_EQ(game->waterableSpawnParticleCounts.size(), game->waterables.size());
    EXPECT_EQ(game->waterableSpawnParticleCounts[0], 40);
    for (size_t i = 1; i < game->waterables.size(); ++i) {
        // Neighbours may share a threshold, since one report raises one plant at most. The first
        // stands apart at 40; the later ones start at 200 and stay below the maximum, so each can
        // be reached before the water needed runs out.
        EXPECT_GE(game->waterableSpawnParticleCounts[i], game->waterableSpawnParticleCounts[i - 1]);
        EXPECT_GE(game->waterableSpawnParticleCounts[i], 200);
        EXPECT_LT(game->waterableSpawnParticleCounts[i], game->maxWaterParticlesNeeded);
        EXPECT_LE(game->waterables[i - 1]->GetComponent<game::WateredPopupObject>()->orderOfAppearance,
                  game->waterables[i]->GetComponent<game::WateredPopupObject>()->orderOfAppearance);
    }
}

TEST_F(WateringGameTest, OnePlantAReportEvenPastSeveralThresholdsAndCompletionThreeSecondsAfterTheLast) {
    // Reports add up: 39 is one short of the first threshold of 40, and the single drop that
    // follows reaches it exactly, which is enough.
    game->OnWaterParticleEnteredTrigger(*trigger, 39);
    EXPECT_EQ(Up(), 0);
    game->OnWaterParticleEnteredTrigger(*trigger, 1);
    EXPECT_EQ(Up(), 1);
    EXPECT_TRUE(tw.HasLine("Spawn waterable #0"));
    const int plants = static_cast<int>(game->waterables.size());
    for (int i = 1; i < plants; ++i) {
        // Plant 0 is already up, so the report at i = 1 must leave two standing, the next three,
        // and so on. A game that raised every plant whose threshold was passed would fail at the
        // first turn.
        game->OnWaterParticleEnteredTrigger(*trigger, 100000);  // past every threshold: still one
        EXPECT_EQ(Up(), i + 1);
    }
    EXPECT_TRUE(game->AllUp());
    const int counted = game->waterParticlesTriggered;
    game->OnWaterParticleEnteredTrigger(*trigger, 5);
    EXPECT_EQ(game->waterParticlesTriggered, counted) << "water after the last plant is not counted";
    // No frames run between the reports, so the delay is measured from the last plant: nothing at
    // 2.9 s, the overlay by 3.1 s.
    Seconds(2.9f);
    EXPECT_EQ(completion()->completionOverlay.get(), nullptr);
    Seconds(0.2f);
    EXPECT_NE(completion()->completionOverlay.get(), nullptr);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

TEST_F(WateringGameTest, TheCanAtTheBedIsLogged) {
    engine::Object* can = tw->Find("WateringCan");
    can->SetPosition({0, -7.5f, 0});
    // The can is moved directly, so frames must run before the game can notice it. Entering comes
    // first because leaving needs a can that was inside.
    Frames(3);
    EXPECT_TRUE(tw.HasLine("Watering can ENTERED watering area"));
    can->SetPosition({-30, 5, 0});
    Frames(3);
    EXPECT_TRUE(tw.HasLine("Watering can EXITED watering area"));
}

}  // namespace
