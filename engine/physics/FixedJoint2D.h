// Holds the two bodies in the pose they had when joined. A frequency above 0 lets the angle
// give like a spring.
#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

class FixedJoint2D : public Joint2D {
public:
    float frequency = 0;
    float dampingRatio = 0;

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;
    void Apply(b2Joint& joint) override;
};

}  // namespace engine
