// The water game in the shipped pond scene, played by taps: the first fly after three seconds,
// one fly at a time, each eaten after the fish's leap, and the tenth completes the scene once.
#include <gtest/gtest.h>

#include "game/activities/ActivityWorld.h"
#include "game/activities/WaterActivityGame.h"
#include "game/characters/SmallFlyScript.h"

namespace {

class WaterActivityGameTest : public activities_test::ActivityWorld {
protected:
    void SetUp() override {
        Open("WaterActivityScene");
        game = tw->FindObjectOfType<game::WaterActivityGame>();
        ASSERT_NE(game, nullptr);
    }
    // The flies in play: grown and not eaten (an eaten one shrinks away before the next drops in).
    std::vector<engine::Object*> Shown() {
        std::vector<engine::Object*> out;
        for (auto& slot : game->smallFlyPool) {
            engine::Object* o = slot.get();
            if (!o || o->isDestroying() || o->localScale().x <= 0.5f) continue;
            if (!o->GetComponent<game::SmallFlyScript>()->IsEaten) out.push_back(o);
        }
        return out;
    }
    game::WaterActivityGame* game = nullptr;
};

TEST_F(WaterActivityGameTest, FliesComeOneAtATimeAndTheTenthEatenCompletesOnce) {
    ASSERT_EQ(game->smallFlyPool.size(), 10u);
    Seconds(2.9f);
    EXPECT_TRUE(Shown().empty()) << "nothing before three seconds";
    Seconds(0.5f);
    ASSERT_EQ(Shown().size(), 1u);
    for (int i = 0; i < 10; ++i) {
        Seconds(1.2f);  // landed
        ASSERT_EQ(Shown().size(), 1u) << "fly " << i;
        engine::Object* fly = Shown()[0];
        auto* script = fly->GetComponent<game::SmallFlyScript>();
        TapWorld(fly->position().xy());
        Seconds(1.0f);
        EXPECT_FALSE(script->IsEaten) << "not before the leap";
        Seconds(0.4f);
        EXPECT_TRUE(script->IsEaten);
        EXPECT_LE(Shown().size(), 1u);
    }
    Seconds(3);
    ASSERT_NE(completion()->completionOverlay.get(), nullptr);
    EXPECT_EQ(CountRoots(completion()->completionOverlay->name()), 1);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

TEST_F(WaterActivityGameTest, AnUntappedFlyStaysAndTheGameWaits) {
    Seconds(20);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(game->currentFlyIndex, 0);
}

TEST_F(WaterActivityGameTest, AnEatenFlyIsGoneBeforeTheNextDropsIn) {
    Seconds(4.4f);
    ASSERT_EQ(Shown().size(), 1u);
    engine::Object* fly = Shown()[0];
    auto* script = fly->GetComponent<game::SmallFlyScript>();
    TapWorld(fly->position().xy());
    int eatenAt = -1, nextAt = -1, goneAt = -1;
    for (int f = 0; f < 180 && nextAt < 0; ++f) {
        Frames(1);
        if (script->IsEaten && eatenAt < 0) eatenAt = f;
        if (eatenAt >= 0 && goneAt < 0 && fly->localScale().x < 0.01f) goneAt = f;
        // The next fly shows as soon as it has any size at all.
        for (auto& slot : game->smallFlyPool)
            if (slot.get() && slot.get() != fly && slot->localScale().x > 0.01f && nextAt < 0) nextAt = f;
    }
    ASSERT_GE(eatenAt, 0);
    ASSERT_GE(goneAt, 0) << "the eaten fly shrinks away";
    ASSERT_GE(nextAt, 0) << "the next fly comes";
    EXPECT_LE(goneAt - eatenAt, 15) << "gone within a quarter of a second";
    EXPECT_GT(nextAt, goneAt) << "never two flies at once";
}

}  // namespace
