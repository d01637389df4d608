// Bobs and sways an object along sine waves in x, y and rotation.
#pragma once

#include "engine/core/Math.h"
#include "game/characters/BaseMovementBehavior.h"

namespace game {

class SineMovement : public BaseMovementBehavior {
public:
    float radialSpeedX = 0, radialSpeedY = 0, radialSpeedRotation = 0;  // cycles per second
    float offsetX = 0, offsetY = 0;                                     // amplitudes, units
    float offsetDeg = 0;                                                // amplitude, degrees
    float initialPhase = 0;                                             // fraction of a cycle
    bool randomInitialPhase = false;
    bool useAbsValues = false;
    float startTime = 0;
    engine::Vec2 initialPosition;
    float initialRotation = 0;

    void OnStart() override;
    void Update() override;
};

}  // namespace game
