// Plays "WormActivityScene" by touch, as a child would: taps on the worm's head hop it to the
// right, into the big apple (which it eats on its way) and on until it reaches its burrow.
#include <cmath>

#include "engine/world/World.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

engine::Routine PlayWorm(PlayerHands& hands) {
    co_await engine::Seconds(1);
    while (true) {
        engine::Object* head = hands.world().Find("WormHead");
        if (!head) co_return;
        co_await hands.Tap(head->position().xy());
        // A child waits to see the hop land before the next tap: the head has come to rest.
        co_await engine::Seconds(0.3f);
        for (int still = 0; still < 3;) {
            const engine::Vec2 before = head->position().xy();
            co_await engine::Seconds(0.1f);
            const engine::Vec2 d = head->position().xy() - before;
            still = std::fabs(d.x) + std::fabs(d.y) < 0.03f ? still + 1 : 0;
        }
    }
}

}  // namespace

ScenePlayer WormActivityScenePlayer() { return {&PlayWorm, 90}; }

}  // namespace game
