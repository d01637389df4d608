/*
 * Takes x and y from the target plus the offset but keeps the follower's own z; without a target
 * it stays put.
 */
#include "game/input/StayOnObject.h"

#include "engine/core/Object.h"

namespace game {

void StayOnObject::Follow() {
    const engine::Object* t = target.get();
    if (!t) return;
    const engine::Vec3 at = t->position();
    object().SetPosition({at.x + offset.x, at.y + offset.y, object().position().z});
}

}  // namespace game
