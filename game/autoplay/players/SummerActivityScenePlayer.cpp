// Plays "SummerActivityScene" by touch, as a child would: a finger on the meadow pushed ahead
// leads the pony at a run, eased to a walk as the stable comes near, and lifted once the pony
// stands inside it. A musical mushroom gets a tap on the way.
#include "engine/world/World.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

float PonyX(PlayerHands& hands) {
    engine::Object* pony = hands.world().Find("Pony");
    return pony ? pony->position().x : 0;
}

engine::Routine PlaySummer(PlayerHands& hands) {
    co_await engine::Seconds(1.5f);
    if (engine::Object* mushroom = hands.world().Find("MusicalMushroom1"))
        co_await hands.Tap(mushroom->position().xy() + engine::Vec2{0, 1.5f});
    engine::Object* stable = hands.world().Find("Goal");
    if (!stable) co_return;
    const float stableX = stable->position().x;

    const engine::Vec2 size = hands.ScreenSize();
    const engine::Vec2 start{size.x * 0.3f, size.y * 0.3f};
    const int finger = hands.FingerDownScreen(start);
    co_await engine::NextFrame();
    // A quarter of the screen ahead runs; a few hundredths walks.
    hands.FingerMoveScreen(finger, start + engine::Vec2{size.x * 0.25f, 0});
    while (PonyX(hands) < stableX - 8) co_await engine::NextFrame();
    hands.FingerMoveScreen(finger, start + engine::Vec2{size.x * 0.08f, 0});
    while (PonyX(hands) < stableX) co_await engine::NextFrame();
    hands.FingerUpScreen(finger, start + engine::Vec2{size.x * 0.08f, 0});
    co_await engine::Seconds(1);
}

}  // namespace

ScenePlayer SummerActivityScenePlayer() { return {&PlaySummer, 60}; }

}  // namespace game
