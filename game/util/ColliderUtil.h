// Collider geometry helpers: the point just short of an object's surface seen from a point, and
// whether one collider's box lies inside another's shape.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Object;
class World;
}  // namespace engine

namespace game {

class ColliderUtil {
public:
    ColliderUtil() = delete;

    // Casts from start toward the target's position and returns the first point where the ray
    // meets the target's colliders, pulled back toward start by margin. When the ray meets none
    // of them, the target's position pulled back likewise; when start is the target's position,
    // that position. (collider is accepted for callers that have one and is not consulted.)
    static engine::Vec2 ClosestPointToCollider(engine::Vec2 start, engine::Object& target,
                                               const engine::Collider* collider, float margin);
    static engine::Vec2 ClosestPointToCollider(engine::Vec3 start, engine::Object& target,
                                               const engine::Collider* collider, float margin) {
        return ClosestPointToCollider(start.xy(), target, collider, margin);
    }

    // Both corners of collider2's bounding box lie inside collider1's shape.
    static bool ColliderContainsCollider(const engine::Collider& collider1,
                                         const engine::Collider& collider2);
};

}  // namespace game
