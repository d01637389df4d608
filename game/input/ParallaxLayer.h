// A background layer that follows a share of the camera's sideways motion, so it seems to
// scroll slower than the foreground.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ParallaxLayer : public engine::Component {
public:
    // 0.75: the layer moves three quarters of the camera's motion.
    float parallaxStrength = 0.75f;
    engine::Vec3 initialPosition;

    void OnStart() override;
    void LateUpdate() override;
};

}  // namespace game
