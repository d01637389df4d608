// A simple drifter: every few seconds eases its object to a random offset around where it
// started (a bobbing leaf, a floating fish).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class AxisWanderBehavior : public engine::Component {
public:
    static constexpr float kMoveSeconds = 1;

    float maxWanderX = 0;
    float maxWanderY = 0;
    float wanderInterval = 4;
    engine::Vec2 initialPosition;

    void OnStart() override;

private:
    engine::Routine Wander();
};

}  // namespace game
