// The mushroom basket game of the fall scene, in the shipped scene: when mushrooms appear, how
// many may stand, when a tapped one counts, and the completion at forty.
#include <gtest/gtest.h>

#include <vector>

#include "game/activities/ActivityWorld.h"
#include "game/activities/MushroomBasketGame.h"
#include "game/props/BasketScript.h"
#include "game/props/MushroomContainerScript.h"

namespace {

// Runs the fall scene and checks the rhythm of spawning, the path of a tapped mushroom into the
// basket, and the basket total that raises the limit and completes the game. The mushroom tests
// count from the opening of the scene, as SetUp spends no extra time after it. Tests about totals
// call the basket directly instead of tapping, which reaches a high count without waiting for
// flights.
struct MushroomBasketGameTest : activities_test::ActivityWorld {
    void SetUp() override {
        season->SetInitialSeason(game::Season::FALL);  // no season change holds the input
        Open("FallActivityScene");
        game = tw->Find("MushroomBasketGame")->GetComponent<game::MushroomBasketGame>();
        basket = tw->Find("Basket")->GetComponent<game::BasketScript>();
        ASSERT_TRUE(game && basket);
    }
    // The mushrooms in the row now (not those flying to the basket).
    std::vector<engine::Object*> Standing() {
        std::vector<engine::Object*> out;
        // Empty references are passed over, so the size counts only mushrooms still in the row and
        // no caller needs a null check.
        for (const auto& m : game->mushrooms)
            if (m) out.push_back(m.get());
        return out;
    }
    int MushroomsInScene() {
        int n = 0;
        // An object being destroyed may still be listed as a child, so it is left out of the
        // count.
        for (engine::Object* o : tw->Find("MushroomSpawnArea")->children())
            if (o->GetComponent<game::MushroomContainerScript>() && !o->isDestroying()) ++n;
        return n;
    }
    // A tap on the mushroom's cap, wherever it is now.
    void TapMushroom(engine::Object* m) { TapWorld(m->position().xy() + engine::Vec2{0, 1.6f}); }

    game::MushroomBasketGame* game = nullptr;
    game::BasketScript* basket = nullptr;
};

TEST_F(MushroomBasketGameTest, TheFirstTwoAppearHalfASecondApartAndNoMoreStandAtFirst) {
    Seconds(0.45f);
    EXPECT_EQ(MushroomsInScene(), 0);
    Seconds(0.1f);
    EXPECT_EQ(MushroomsInScene(), 1) << "the first 0.5 s after the start";
    Seconds(0.5f);
    EXPECT_EQ(MushroomsInScene(), 2);
    Seconds(5);
    EXPECT_EQ(MushroomsInScene(), 2) << "at most two stand at once at first";
    // Two standing and three free make five places in the row.
    EXPECT_EQ(game->availablePositions.size(), 3u);
}

TEST_F(MushroomBasketGameTest, ATappedMushroomCountsAfterItsFlightAndASecondTapIsIgnored) {
    Seconds(1.1f);
    ASSERT_EQ(Standing().size(), 2u);
    engine::Object* m = Standing()[0];
    // Turns false once the mushroom is destroyed, which the raw pointer cannot show; m must not be
    // used after that.
    engine::Ref<engine::Object> ref = m;
    TapMushroom(m);
    EXPECT_EQ(Standing().size(), 1u) << "its place is free at once";
    Seconds(0.25f);
    TapMushroom(m);  // it is jumping: a second tap
    EXPECT_TRUE(tw.HasLine("Mushroom tapped twice: ignoring"));
    EXPECT_EQ(basket->ItemsAdded(), 0);
    Seconds(0.6f);  // 0.95 s after the first tap
    EXPECT_EQ(basket->ItemsAdded(), 0) << "counted once it reached the basket";
    Seconds(0.15f);
    EXPECT_EQ(basket->ItemsAdded(), 1);
    EXPECT_FALSE(ref) << "gone into the basket";
    Seconds(2);
    EXPECT_EQ(basket->ItemsAdded(), 1) << "the second tap added nothing";
}

TEST_F(MushroomBasketGameTest, AMushroomGoneBeforeItLandsIsStillCountedOnce) {
    Seconds(1.1f);
    engine::Object* m = Standing()[0];
    TapMushroom(m);
    Frames(2);
    // Removed two frames into its flight, so the count cannot depend on the mushroom itself
    // arriving.
    tw->Destroy(m);
    Seconds(1.5f);
    EXPECT_EQ(basket->ItemsAdded(), 1);
    Seconds(2);
    EXPECT_EQ(basket->ItemsAdded(), 1);
    EXPECT_TRUE(tw.ErrorLines().empty()) << tw.ErrorLines()[0];
}

TEST_F(MushroomBasketGameTest, TheLimitRisesWithTheBasketAndTheFortiethCompletesOnce) {
    struct Step {
        int total;
        int limit;
    };
    // Totals on both sides of each step: the limit goes from 2 to 3 at 5, to 4 at 10 and to 5 at
    // 20, and is still 5 at 39. They must ascend, because the loop below only adds.
    const Step steps[] = {{4, 2}, {5, 3}, {9, 3}, {10, 4}, {19, 4}, {20, 5}, {39, 5}};
    for (const Step& s : steps) {
        while (basket->ItemsAdded() < s.total) basket->OnItemAdded();
        EXPECT_EQ(game->CurrentMushroomMaxCount, s.limit) << "at " << s.total;
    }
    Frames(1);
    EXPECT_EQ(completion()->completionOverlay, nullptr) << "39 is not yet the end";
    basket->OnItemAdded();
    Seconds(0.5f);
    ASSERT_NE(completion()->completionOverlay, nullptr) << "the fortieth completes";
    const std::string overlay = completion()->completionOverlay->name();
    basket->OnItemAdded();
    Seconds(1);
    EXPECT_EQ(CountRoots(overlay), 1);

    // Long enough to fill the row: three quick arrivals and two waits of at most 3 s take about
    // 7.5 s.
    Seconds(12);  // spawning goes on, up to five, never more
    EXPECT_EQ(MushroomsInScene(), 5);
    EXPECT_TRUE(game->availablePositions.empty());
}

TEST_F(MushroomBasketGameTest, WithFewPlacesFreeMushroomsComeOnlyEverySixthTick) {
    while (basket->ItemsAdded() < 20) basket->OnItemAdded();
    std::vector<double> appeared;
    int seen = 0;
    for (int f = 0; f < 60 * 10; ++f) {
        Frames(1);
        // Only a new highest count is noted, giving one time for each arrival.
        if (MushroomsInScene() > seen) appeared.push_back(tw.now()), seen = MushroomsInScene();
    }
    ASSERT_EQ(appeared.size(), 5u);
    EXPECT_NEAR(appeared[1] - appeared[0], 0.5, 0.05) << "three or more free: every tick";
    EXPECT_NEAR(appeared[2] - appeared[1], 0.5, 0.05);
    // The fourth arrives with two places free, perhaps partway through a round of six ticks, so
    // only a lower bound is asked. The fifth waits a whole round: 6 × 0.5 s = 3 s.
    EXPECT_GE(appeared[3] - appeared[2], 0.5 - 0.05);
    EXPECT_NEAR(appeared[4] - appeared[3], 3.0, 0.05) << "one or two free: every sixth tick";
}

}  // namespace
