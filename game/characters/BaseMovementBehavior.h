// Base of the movers: applies a position directly, or through the object's CompositeMovement
// when it has one so that several movers can act on one object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class CompositeMovement;

class BaseMovementBehavior : public engine::Component {
public:
    engine::Ref<CompositeMovement> compositeMovement;

    void OnCreate() override;
    void ApplyPosition(engine::Vec3 position, bool isLocalPosition);
    // World rotation about z, in degrees.
    void ApplyRotation(float rotationZ);
};

}  // namespace game
