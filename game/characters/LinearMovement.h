// Drifts an object at a steady speed, optionally wrapping round at the screen edges.
#pragma once

#include "engine/core/Math.h"
#include "game/characters/BaseMovementBehavior.h"

namespace game {

class LinearMovement : public BaseMovementBehavior {
public:
    float speedX = 0, speedY = 0;  // units per second
    bool repeat = false;           // wrap round at the screen edges
    engine::Bounds bounds;         // drawn bounds, taken at start

    void OnStart() override;
    void Update() override;
};

}  // namespace game
