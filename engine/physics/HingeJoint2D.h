// A pin joint: the body turns about the anchor, optionally within angle limits and driven by a
// motor. Angles are the body's rotation relative to the connected body (or the world) since it
// was joined, counter-clockwise positive, in degrees.
#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

class HingeJoint2D : public Joint2D {
public:
    bool useMotor = false;
    JointMotor2D motor;
    bool useLimits = false;
    JointAngleLimits2D limits;

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;
    void Apply(b2Joint& joint) override;
};

}  // namespace engine
