// Plays "ShyFlyScene" by touch, as a child would: presses the rocks one by one, and each shy fly
// that comes out is picked up at once and dragged into the cage, until the cage is full enough.
#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

bool Contains(const engine::Bounds& b, engine::Vec2 p) {
    return p.x >= b.min().x && p.x <= b.max().x && p.y >= b.min().y && p.y <= b.max().y;
}

// Shy flies a child sees out in the open: not behind a rock, not in the cage, inside the view.
std::vector<engine::Object*> FreeFlies(engine::World& world, const engine::Object& cage) {
    std::vector<engine::Object*> out;
    auto* cageArt = cage.GetComponent<engine::Renderer>();
    engine::Camera* camera = engine::Camera::main(world);
    if (!cageArt || !camera) return out;
    const engine::Vec2 c = camera->object().position().xy();
    const float h = camera->orthographicSize, w = h * camera->aspect();
    for (engine::Object* fly : world.FindAllWithTag("ShyFly")) {
        if (fly->isDestroying() || (fly->parent() && fly->parent()->CompareTag("ShyFlyHideCollider"))) continue;
        const engine::Vec2 p = fly->position().xy();
        if (Contains(cageArt->bounds(), p)) continue;
        if (p.x < c.x - w + 1 || p.x > c.x + w - 1 || p.y < c.y - h + 1 || p.y > c.y + h - 1) continue;
        out.push_back(fly);
    }
    return out;
}

// Picks up each free fly and drops it into the cage.
engine::Routine CageFreeFlies(PlayerHands& hands) {
    engine::World& world = hands.world();
    for (int tries = 0; tries < 6; ++tries) {
        engine::Object* cage = world.Find("Cage");
        if (!cage) co_return;
        std::vector<engine::Object*> free = FreeFlies(world, *cage);
        if (free.empty()) co_return;
        // The fly's body is a little above its feet.
        const engine::Vec2 from = free.front()->position().xy() + engine::Vec2{0, 0.55f};
        const engine::Vec2 into = cage->position().xy();
        co_await hands.Drag(from, into, 1.0f);
        co_await engine::Seconds(0.6f);
    }
}

engine::Routine PlayShyFlyScene(PlayerHands& hands) {
    engine::World& world = hands.world();
    std::vector<engine::Ref<engine::Object>> pressed;
    for (int round = 0; round < 20; ++round) {
        std::vector<engine::Object*> rocks = world.FindAllWithTag("ShyFlyHideCollider");
        // Left to right, as the eye runs along the meadow.
        std::sort(rocks.begin(), rocks.end(),
                  [](engine::Object* a, engine::Object* b) { return a->position().x < b->position().x; });
        for (engine::Object* rock : rocks) {
            if (std::any_of(pressed.begin(), pressed.end(), [&](const auto& r) { return r.get() == rock; })) continue;
            pressed.emplace_back(rock);
            co_await hands.Press(rock->position().xy() + engine::Vec2{0, 1.2f}, 0.2f);
            co_await engine::Seconds(0.3f);
            co_await CageFreeFlies(hands);
        }
        co_await CageFreeFlies(hands);
        co_await engine::Seconds(1);
    }
}

}  // namespace

ScenePlayer ShyFlyScenePlayer() { return {PlayShyFlyScene, 120}; }

}  // namespace game
