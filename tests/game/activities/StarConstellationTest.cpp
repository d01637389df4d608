// Star constellations in the shipped night scene: lines light only when both their places hold
// stars, a finished constellation bursts star by star every half second and the next one comes
// with the last burst (its stars can be dragged at once), and a game with no levels is complete
// at its start.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/render/LineRenderer.h"
#include "game/activities/StarConstellationGame.h"
#include "game/activities/StarConstellationScript.h"
#include "game/activities/StarPropScript.h"
#include "game/activities/StarSlotScript.h"
#include "game/input/DraggableRigidBody.h"
#include "tests/game/activities/ActivityWorld.h"

namespace activities_test {
namespace {

class NightSceneTest : public ActivityWorld {
protected:
    void SetUp() override {
        Open("NightActivityScene");
        game = tw->FindObjectOfType<game::StarConstellationGame>();
        ASSERT_NE(game, nullptr);
        Seconds(6);  // every loose star has dropped by now
    }
    game::StarConstellationScript* Current() {
        engine::Object* c = game->currentConstellation.get();
        return c ? c->GetComponent<game::StarConstellationScript>() : nullptr;
    }
    // A loose star of the current level, not yet in a place.
    game::StarPropScript* LooseStar() {
        for (auto* star : game->currentConstellation->GetComponentsInChildren<game::StarPropScript>())
            if (!star->IsAttached) return star;
        return nullptr;
    }
    // Picks the star up by touch, carries it onto the place and lets go there.
    void DragInto(game::StarPropScript* star, game::StarSlotScript* slot) {
        ASSERT_TRUE(star && slot);
        engine::Vec2 at = star->object().position().xy();
        const engine::Vec2 to = slot->object().position().xy();
        tw->input().TouchDown(1, ScreenOf(at));
        Frames(1);
        for (int i = 1; i <= 30; ++i) {
            tw->input().TouchMove(1, ScreenOf(at + (to - at) * (static_cast<float>(i) / 30)));
            Frames(1);
        }
        Seconds(0.5f);
        tw->input().TouchUp(1, ScreenOf(to));
        Frames(2);
    }
    static bool White(const engine::LineRenderer* line) {
        return line->startColor.r == 1 && line->endColor.r == 1 && line->startColor.g == 1;
    }
    game::StarConstellationGame* game = nullptr;
};

TEST_F(NightSceneTest, LinesLightWhenBothEndsHoldStarsAndTheBurstsBringTheNextLevel) {
    game::StarConstellationScript* c = Current();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->starSlots.size(), 4u) << "the first level has four places";
    ASSERT_EQ(c->connections.size(), 3u) << "an open chain of three lines";
    EXPECT_GE(game->constellationTemplates.size(), 4u);

    // Fill places 0, 2, 3, 1: line 2-3 lights with 3, the others only once 1 is in.
    const std::vector<int> order{0, 2, 3, 1};
    for (size_t k = 0; k < order.size(); ++k) {
        DragInto(LooseStar(), c->starSlots[static_cast<size_t>(order[k])].get());
        ASSERT_TRUE(c->starSlots[static_cast<size_t>(order[k])]->IsAttached()) << "place " << order[k];
        const bool last = k + 1 == order.size();
        EXPECT_EQ(White(c->connections[0].line.get()), last) << "after place " << order[k];
        EXPECT_EQ(White(c->connections[1].line.get()), last) << "after place " << order[k];
        EXPECT_EQ(White(c->connections[2].line.get()), k >= 2) << "after place " << order[k];
    }
    EXPECT_TRUE(c->isCompleted);

    // Bursts at 0.5 s, 1.0 s, ... in place order; the next level with the last one.
    engine::Ref<engine::Object> first(game->currentConstellation.get());
    std::vector<engine::Ref<engine::Object>> stars;
    std::vector<float> initial;
    for (const auto& slot : c->starSlots) {
        stars.emplace_back(&slot->attachedStarProp->object());
        initial.push_back(stars.back()->localScale().x);
    }
    for (int k = 0; k < 3; ++k) {
        Seconds(0.5f);
        for (int j = 0; j < 4; ++j) {
            const float scale = stars[static_cast<size_t>(j)]->localScale().x;
            if (j < k) {
                EXPECT_LT(scale, 0.1f * initial[static_cast<size_t>(j)]) << "star " << j << " at burst " << k;
            } else if (j > k) {
                EXPECT_NEAR(scale, initial[static_cast<size_t>(j)], 1e-3f) << "star " << j << " at burst " << k;
            }
        }
        EXPECT_EQ(game->level, 0) << "burst " << k;
    }
    Seconds(0.5f);
    EXPECT_EQ(game->level, 1) << "the next level came with the last burst";
    EXPECT_NE(game->currentConstellation.get(), first);
    EXPECT_TRUE(!first || first->isDestroying()) << "the finished constellation goes";

    // The new level's stars answer touches at once.
    Seconds(6);
    game::StarPropScript* star = LooseStar();
    ASSERT_NE(star, nullptr);
    tw->input().TouchDown(1, ScreenOf(star->object().position().xy()));
    Frames(2);
    EXPECT_TRUE(star->GetComponent<game::DraggableRigidBody>()->IsDragged());
    tw->input().TouchUp(1, ScreenOf(star->object().position().xy()));
    Frames(1);
    EXPECT_EQ(tw.ErrorLines(), std::vector<std::string>{});
}

TEST_F(NightSceneTest, AStarLetGoAwayFromAPlaceFallsAndAGameWithoutLevelsIsCompleteAtOnce) {
    game::StarConstellationScript* c = Current();
    ASSERT_NE(c, nullptr);
    game::StarPropScript* star = LooseStar();
    game::StarSlotScript* slot = c->starSlots[0].get();
    // Across the place and on, let go in the open sky.
    const engine::Vec2 from = star->object().position().xy();
    const engine::Vec2 over = slot->object().position().xy();
    const engine::Vec2 beyond = over + engine::Vec2{0, -5};
    tw->input().TouchDown(1, ScreenOf(from));
    Frames(1);
    for (int i = 1; i <= 60; ++i) {
        const float t = static_cast<float>(i) / 60;
        tw->input().TouchMove(1, ScreenOf(t < 0.5f ? from + (over - from) * (2 * t) : over + (beyond - over) * (2 * t - 1)));
        Frames(1);
    }
    Seconds(0.5f);
    tw->input().TouchUp(1, ScreenOf(beyond));
    Seconds(1);
    EXPECT_FALSE(star->IsAttached);
    EXPECT_FALSE(slot->IsAttached());
    EXPECT_LT(star->object().position().y, beyond.y) << "it falls";

    engine::Object* empty = tw->CreateObject("NoLevels");
    empty->AddComponent<game::StarConstellationGame>();
    Frames(2);
    ASSERT_NE(completion(), nullptr);
    EXPECT_NE(completion()->completionOverlay, nullptr);
}

}  // namespace
}  // namespace activities_test
