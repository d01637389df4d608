// Plays "WaterActivityScene" by touch, as a child would: waits for a small fly to settle over the
// pond, taps it, and watches the fish leap for it; then the next.
#include "engine/world/World.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

// The fly that can be seen over the pond now: grown to its size and not on its way out.
engine::Object* VisibleFly(engine::World& world) {
    engine::Object* flies = world.Find("WaterGame/Flies");
    if (!flies) return nullptr;
    for (engine::Object* fly : flies->children())
        if (!fly->isDestroying() && fly->activeInHierarchy() && fly->localScale().x > 1.5f) return fly;
    return nullptr;
}

engine::Routine PlayWaterActivityScene(PlayerHands& hands) {
    engine::World& world = hands.world();
    for (;;) {
        engine::Object* fly = VisibleFly(world);
        if (!fly) {
            co_await engine::Seconds(0.2f);
            continue;
        }
        co_await engine::Seconds(1.0f);  // let it settle where it landed
        engine::Ref<engine::Object> watched(fly);
        if (!watched.get() || fly->isDestroying()) continue;
        co_await hands.Tap(fly->position().xy());
        // The fish darts, leaps and eats it in a little over a second; tap again if it is still there.
        co_await engine::Seconds(1.6f);
    }
}

}  // namespace

ScenePlayer WaterActivityScenePlayer() { return {PlayWaterActivityScene, 90}; }

}  // namespace game
