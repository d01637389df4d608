// Plays "NightActivityScene" by touch, as a child would: once the loose stars have dropped, each
// empty place of the constellation gets the nearest loose star dragged into it; when the
// constellation bursts the next one appears, until the last is done.
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/world/World.h"
#include "game/activities/StarPropScript.h"
#include "game/activities/StarSlotScript.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

using engine::NextFrame;
using engine::Object;
using engine::Ref;
using engine::Vec2;

constexpr float kPlaced = 0.6f;  // a star this close to a place sits in it

std::vector<Object*> Slots(engine::World& world) {
    std::vector<Object*> out;
    for (StarSlotScript* slot : world.FindObjectsOfType<StarSlotScript>())
        if (!slot->object().isDestroying()) out.push_back(&slot->object());
    return out;
}

std::vector<Object*> Stars(engine::World& world) {
    std::vector<Object*> out;
    for (StarPropScript* star : world.FindObjectsOfType<StarPropScript>())
        if (!star->object().isDestroying()) out.push_back(&star->object());
    return out;
}

bool Near(Object& a, Object& b) { return (a.position().xy() - b.position().xy()).Length() < kPlaced; }

// The first place (in the scene's order) that no star sits in, and the loose star nearest to it.
bool NextMove(engine::World& world, Ref<Object>& slotOut, Ref<Object>& starOut) {
    const std::vector<Object*> slots = Slots(world);
    const std::vector<Object*> stars = Stars(world);
    std::vector<Object*> loose;
    for (Object* star : stars) {
        const bool placed = std::any_of(slots.begin(), slots.end(), [&](Object* s) { return Near(*s, *star); });
        if (!placed) loose.push_back(star);
    }
    for (Object* slot : slots) {
        const bool filled = std::any_of(stars.begin(), stars.end(), [&](Object* s) { return Near(*slot, *s); });
        if (filled) continue;
        Object* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (Object* star : loose) {
            const float d = (star->position().xy() - slot->position().xy()).Length();
            if (d < bestDistance) {
                bestDistance = d;
                best = star;
            }
        }
        if (!best) return false;
        slotOut = slot;
        starOut = best;
        return true;
    }
    return false;
}

// Picks the star up, carries it onto the place and holds it there a moment before letting go.
engine::Routine DragStar(PlayerHands& hands, Ref<Object> star, Ref<Object> slot) {
    if (!star || !slot) co_return;
    const Vec2 at = star->position().xy();
    const int finger = hands.FingerDown(at);
    co_await NextFrame();
    std::vector<Vec2> onto(1, slot->position().xy());
    co_await hands.LeadAndLift(finger, at, std::move(onto), 36, 0.45f);
    co_await engine::Seconds(0.35f);
}

engine::Routine PlayNightActivityScene(PlayerHands& hands) {
    engine::World& world = hands.world();
    int idle = 0;
    // Each move is one star into one place; between constellations the sky is briefly empty.
    for (int moves = 0; moves < 80 && idle < 30; ++moves) {
        Ref<Object> slot, star;
        if (!NextMove(world, slot, star)) {
            ++idle;
            co_await engine::Seconds(0.5f);
            continue;
        }
        idle = 0;
        // Hanging stars drop on their own after a moment; a tap makes one drop at once.
        if (star->position().y > slot->position().y + 1.5f) {
            co_await hands.Tap(star->position().xy());
            co_await engine::Seconds(1.2f);
            if (!star || !slot) continue;
        }
        co_await DragStar(hands, star, slot);
    }
}

}  // namespace

ScenePlayer NightActivityScenePlayer() { return {PlayNightActivityScene, 240}; }

}  // namespace game
