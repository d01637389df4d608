// Plays "FallActivityScene" by touch, as a child would: taps every mushroom that stands in the
// row, one after another, until the basket is full.
#include <cmath>
#include <vector>

#include "engine/world/World.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"
#include "game/props/MushroomContainerScript.h"

namespace game {

namespace {

// Mushrooms a child sees standing in the row: on the row's line (not jumping or flying), and
// there for a moment already so the pop-up is over.
std::vector<engine::Object*> StandingMushrooms(engine::Object& row, std::vector<engine::Ref<engine::Object>>& seen,
                                               std::vector<double>& seenAt, double now) {
    std::vector<engine::Object*> out;
    for (engine::Object* m : row.children()) {
        if (m->isDestroying() || !m->GetComponent<MushroomContainerScript>()) continue;
        if (std::fabs(m->position().y - row.position().y) > 0.5f || m->localScale().x < 0.9f) continue;
        size_t i = 0;
        while (i < seen.size() && seen[i].get() != m) ++i;
        if (i == seen.size()) {
            seen.emplace_back(m);
            seenAt.push_back(now);
        } else if (now - seenAt[i] > 0.4) {
            out.push_back(m);
        }
    }
    return out;
}

engine::Routine PlayFallActivityScene(PlayerHands& hands) {
    engine::World& world = hands.world();
    std::vector<engine::Ref<engine::Object>> seen;
    std::vector<double> seenAt;
    for (;;) {
        engine::Object* row = world.Find("MushroomSpawnArea");
        if (!row) co_return;
        std::vector<engine::Object*> standing = StandingMushrooms(*row, seen, seenAt, world.time().time());
        if (standing.empty()) {
            co_await engine::NextFrame();
            continue;
        }
        // Aim at the cap, a little above the mushroom's foot.
        const engine::Vec2 cap = standing.front()->position().xy() + engine::Vec2{0, 1.6f};
        co_await hands.Tap(cap);
        co_await engine::Seconds(0.15f);
    }
}

}  // namespace

ScenePlayer FallActivityScenePlayer() { return {PlayFallActivityScene, 150}; }

}  // namespace game
