// Plays "ForestScene" by touch, as a child would: taps each animal once (the squirrel through the
// hiding place it went into, the fox's heart once its menu is open) and keeps a picture of
// each answer. The forest has no completion; the player is done when every animal has answered.
#include <array>
#include <string>

#include "engine/core/TweenTargets.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

namespace {

constexpr float kLookSeconds = 1.2f;  // long enough to see the whole answer start

// The middle of what can be touched of an object: its collider, else where it stands.
engine::Vec2 MiddleOf(const engine::Object& o) {
    if (auto* c = o.GetComponent<engine::Collider>()) return c->bounds().center.xy();
    return o.position().xy();
}

engine::Routine PlayForest(PlayerHands& hands) {
    engine::World& world = hands.world();
    co_await engine::Seconds(2);  // the scene settles and the animals start about their day

    const std::array<const char*, 5> animals{"Hedgehog", "Owl", "ButterflyPink", "Squirrel", "Rooster"};
    for (const char* name : animals) {
        engine::Object* animal = world.Find(std::string("Animals/") + name);
        if (!animal) animal = world.Find(name);  // a squirrel in hiding sits under its hiding place
        if (!animal) {
            world.log().Error(std::string("ForestScene player: no animal \"") + name + "\" to tap");
            continue;
        }
        // A hidden squirrel is found by tapping the place it went into: the bush or log it peeks
        // out of, or the rock it vanished behind (unseen there, but the child saw it go in).
        const bool hiding = animal->parent() && animal->parent()->name() != "Animals";
        // Butterflies are away in winter: nothing to see, nothing to tap.
        if (auto* a = animal->GetComponent<engine::IAlphaTarget>(); !hiding && a && a->GetAlpha() < 0.5f) continue;
        const engine::Object* target = hiding ? animal->parent() : animal;
        const engine::Vec2 point = MiddleOf(*target);
        co_await hands.Tap(point);
        co_await engine::Seconds(kLookSeconds);
        AutoplayDriver::SavePicture(world, std::string("ForestScene-") + name);
    }

    // The fox opens its menu; its heart button answers with a heart.
    if (engine::Object* fox = world.Find("Animals/Fox")) {
        const engine::Vec2 foxPoint = MiddleOf(*fox);
        co_await hands.Tap(foxPoint);
        co_await engine::Seconds(0.8f);
        AutoplayDriver::SavePicture(world, "ForestScene-FoxMenu");
        if (engine::Object* heart = fox->FindChild("ForestMenu") ? fox->FindChild("ForestMenu")->FindChild("ForestMenuButton")
                                                                  : nullptr) {
            const engine::Vec2 heartPoint = MiddleOf(*heart);
            co_await hands.Tap(heartPoint);
            co_await engine::Seconds(kLookSeconds);
            AutoplayDriver::SavePicture(world, "ForestScene-FoxHeart");
        } else {
            world.log().Error("ForestScene player: the fox's menu has no heart button");
        }
    } else {
        world.log().Error("ForestScene player: no animal \"Fox\" to tap");
    }
}

}  // namespace

ScenePlayer ForestScenePlayer() { return {PlayForest, 40}; }

}  // namespace game
