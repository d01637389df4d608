// Implemented by whatever a DraggableMovementBehavior moves (the truck, the pony).
#pragma once

#include "engine/core/Math.h"

namespace game {

class DraggableMovementBehavior;

class IDraggableMovementBehaviorDelegate {
public:
    virtual ~IDraggableMovementBehaviorDelegate() = default;
    // delta: from where the touch began, in the behaviour's units.
    virtual void OnDraggableMovement(DraggableMovementBehavior& behavior, engine::Vec2 delta) = 0;
    virtual void OnDraggableMovementEnded(DraggableMovementBehavior& behavior) = 0;
};

}  // namespace game
