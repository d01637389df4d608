/*
 * Writes positions and rotations for movers, sending positions through a CompositeMovement when
 * the object has one.
 */
#include "game/characters/BaseMovementBehavior.h"

#include "engine/core/Object.h"
#include "game/characters/CompositeMovement.h"

namespace game {

void BaseMovementBehavior::OnCreate() {
    // Looked up once here, so a composite added later is not picked up.
    compositeMovement = GetComponent<CompositeMovement>();
}

void BaseMovementBehavior::ApplyPosition(engine::Vec3 position, bool isLocalPosition) {
    if (auto* composite = compositeMovement.get()) {
        composite->ApplyPosition(position, isLocalPosition);
    } else if (isLocalPosition) {
        object().SetLocalPosition(position);
    } else {
        object().SetPosition(position);
    }
}

void BaseMovementBehavior::ApplyRotation(float rotationZ) {
    // Rotation bypasses the composite, so the last mover to write it wins.
    object().SetRotation(rotationZ);
}

}  // namespace game
