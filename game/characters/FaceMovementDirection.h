// Turns a character to face the way it moves along x, by the sign of its x scale, whoever moves it
// (a walk, feeding, a hop).
#pragma once

#include "engine/core/Component.h"

namespace game {

class FaceMovementDirection : public engine::Component {
public:
    // The sign of the x scale when it faces right: 1 for art drawn facing right.
    float naturalDirection = 1;
    float minimumStep = 0.001f;  // smaller moves keep the facing

    void OnStart() override;
    void LateUpdate() override;

private:
    float lastX_ = 0;
};

}  // namespace game
