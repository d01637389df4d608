/*
 * Switches collisions between this object's collider and each visiting collider, driven by
 * callbacks from the trigger it registers with at start. Entering switches them off at once, even
 * for a body only partly inside; each stay callback then decides again from the bounds, and
 * leaving switches them back on. Other pairs of colliders are not touched.
 */
#include "game/props/HoleInCollider.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/World.h"
#include "game/input/DelegateTrigger.h"

namespace game {

bool HoleInCollider::BoundsFullyContainBounds(const engine::Bounds& container, const engine::Bounds& containee) {
    const engine::Vec3 mn = containee.min(), mx = containee.max();
    // For axis-aligned boxes these two corners prove the whole: with a container from 0 to 4 in x,
    // a box from 3 to 5 fails on its max corner.
    return container.Contains(engine::Vec2{mn.x, mn.y}) && container.Contains(engine::Vec2{mx.x, mx.y});
}

void HoleInCollider::OnStart() {
    if (auto* trigger = holeTrigger.get()) trigger->delegateTrigger = this;
    else world().log().Error("HoleInCollider on \"" + object().path() + "\" has no holeTrigger");
}

void HoleInCollider::Ignore(engine::Collider& other, bool ignore) {
    auto* own = GetComponent<engine::Collider>();
    if (!own || own == &other) return;
    // Stay callbacks repeat while a body is in the region, so the physics world is told only when
    // the state changes.
    if (world().physics().GetIgnoreCollision(*own, other) != ignore)
        world().physics().IgnoreCollision(*own, other, ignore);
}

void HoleInCollider::OnDelegateTriggerEnter2D(DelegateTrigger&, engine::Collider& other) {
    world().log().Debug("IGNORE COLLISION");
    Ignore(other, true);
}

void HoleInCollider::OnDelegateTriggerStay2D(DelegateTrigger& trigger, engine::Collider& other) {
    auto* region = trigger.GetComponent<engine::Collider>();
    if (!region) return;
    Ignore(other, BoundsFullyContainBounds(region->bounds(), other.bounds()));
}

void HoleInCollider::OnDelegateTriggerExit2D(DelegateTrigger&, engine::Collider& other) { Ignore(other, false); }

}  // namespace game
