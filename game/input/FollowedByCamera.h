// Keeps its object in view: when the object leaves the inner part of the view (inside the
// margins), the camera drifts after it; while enabled, finger panning is vetoed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class CameraPanController;

class FollowedByCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<CameraPanController> cameraPanController;
    // Fractions of the view, from each edge, that the object should stay out of.
    float marginLeftFraction = 0.4f;
    float marginRightFraction = 0.2f;
    float marginTopFraction = 0.2f;
    float marginBottomFraction = 0.2f;
    bool followX = true;
    bool followY = true;
    bool isEnabled = true;
    engine::Vec3 moveByVector;

    void OnStart() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace game
