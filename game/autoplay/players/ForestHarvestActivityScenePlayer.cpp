// Plays "ForestHarvestActivityScene" by touch, as a child would: a finger on the truck slid to the
// right drives it, pushing the trees over the edge of the pit, backing up for another go at what
// is left; once the arrow has gone it drives back to the start, then pushes the pile of house
// parts onto the stones the same way.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/world/World.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;

// Where the scene's things lie, as the child sees them.
constexpr float kStonesNearEdge = -23.5f;  // where the building stones begin
constexpr float kHullNearPit = -18;        // the truck's middle when its blade is at the rim
constexpr float kHullNearStones = -19.5f;

Object* Hull(World& w) { return w.FindWithTag("ForestHarvestTruckHull"); }
float HullX(World& w) {
    Object* h = Hull(w);
    return h ? h->position().x : 0;
}

bool ArrowShown(World& w) {
    Object* arrow = w.Find("ForestHarvestGame/PitArrow");
    return arrow && arrow->localScale().x > 1;
}

// House parts still short of the stones (not flown off, not in the pit).
bool PartsShortOfStones(World& w) {
    for (Object* part : w.FindAllWithTag("ForestHarvestHousePart")) {
        engine::Vec3 p = part->position();
        if (p.x < kStonesNearEdge && p.y < 0) return true;
    }
    return false;
}

// A finger put on the truck and slid by `share` of the screen's width (to the right drives
// forward), held there while keepGoing says so, for at most maxSeconds, or until the truck has
// been stuck for a while.
engine::Routine Drive(PlayerHands& hands, float share, std::function<bool()> keepGoing, float maxSeconds) {
    World& w = hands.world();
    Object* hull = Hull(w);
    if (!hull) co_return;
    const Vec2 size = hands.ScreenSize();
    const Vec2 from = hands.ScreenOf(hull->position().xy());
    const int finger = hands.FingerDownScreen(from);
    co_await engine::NextFrame();
    const int steps = 15;
    Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
        at = from + Vec2{share * size.x * static_cast<float>(i) / steps, 0};
        hands.FingerMoveScreen(finger, at);
        co_await engine::NextFrame();
    }
    const double until = w.time().time() + maxSeconds;
    float lastX = hull->position().x;
    double lastMoved = w.time().time();
    while (w.time().time() < until && keepGoing()) {
        co_await engine::NextFrame();
        if (!Hull(w)) break;
        const float x = Hull(w)->position().x;
        if (std::abs(x - lastX) > 0.5f) {
            lastX = x;
            lastMoved = w.time().time();
        } else if (w.time().time() - lastMoved > 2) {
            break;  // stuck: let go and try another way
        }
    }
    hands.FingerUpScreen(finger, at);
    co_await engine::Seconds(0.3f);
}

engine::Routine PlayForestHarvest(PlayerHands& hands) {
    World* w = &hands.world();
    co_await engine::Seconds(4.5f);  // the finger shows how to drive; then input comes back

    for (int go = 0; go < 10 && ArrowShown(*w); ++go) {
        co_await Drive(hands, 0.15f, [w] { return ArrowShown(*w) && HullX(*w) < kHullNearPit; }, 25);
        if (!ArrowShown(*w)) break;
        co_await engine::Seconds(0.8f);  // what was pushed tumbles in
        if (!ArrowShown(*w)) break;
        co_await Drive(hands, -0.15f, [w] { return HullX(*w) > kHullNearPit - 14; }, 8);
    }

    // Back to the start until the house parts come.
    auto noParts = [w] { return w->FindAllWithTag("ForestHarvestHousePart").empty(); };
    for (int go = 0; go < 6 && noParts(); ++go) {
        co_await Drive(hands, -0.2f, noParts, 30);
        if (!noParts()) break;
        co_await Drive(hands, 0.15f, [w, noParts] { return noParts() && HullX(*w) < -36; }, 4);  // and in again
    }
    co_await engine::Seconds(1.5f);  // they land

    for (int go = 0; go < 10 && PartsShortOfStones(*w); ++go) {
        co_await Drive(hands, 0.1f, [w] { return PartsShortOfStones(*w) && HullX(*w) < kHullNearStones; }, 25);
        co_await engine::Seconds(1);
        if (!PartsShortOfStones(*w)) break;
        co_await Drive(hands, -0.15f, [w] { return HullX(*w) > kHullNearStones - 12; }, 8);
    }
}

}  // namespace

ScenePlayer ForestHarvestActivityScenePlayer() { return {&PlayForestHarvest, 150}; }

}  // namespace game
