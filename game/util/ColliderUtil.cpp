#include "game/util/ColliderUtil.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/World.h"

namespace game {

engine::Vec2 ColliderUtil::ClosestPointToCollider(engine::Vec2 start, engine::Object& target,
                                                  const engine::Collider* collider, float margin) {
    (void)collider;
    engine::Vec2 goal = target.position().xy();
    engine::Vec2 direction = (goal - start).Normalized();
    // Already there: no direction to cast along.
    if (direction == engine::Vec2{}) return goal;
    for (const engine::RaycastHit2D& hit :
         target.world().physics().RaycastAll(start, direction, engine::kInfinity, engine::kAllLayers)) {
        if (hit.object == &target) return hit.point - direction * margin;
    }
    // The target has no collider on the way (none at all, or the ray misses its shape): aim at
    // its position rather than at a point near the world origin.
    return goal - direction * margin;
}

bool ColliderUtil::ColliderContainsCollider(const engine::Collider& collider1,
                                            const engine::Collider& collider2) {
    engine::Bounds b = collider2.bounds();
    if (!collider1.OverlapPoint(b.min().xy())) return false;
    return collider1.OverlapPoint(b.max().xy());
}

}  // namespace game
