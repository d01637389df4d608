// A wheel: sits on the vehicle's body with the wheel as connectedBody. The wheel turns freely
// (or by the motor) and rides a spring along the suspension angle.
#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

class WheelJoint2D : public Joint2D {
public:
    JointSuspension2D suspension;
    bool useMotor = false;
    JointMotor2D motor;

    float jointSpeed() const;        // degrees per second of the wheel against the body
    float jointTranslation() const;  // along the suspension

protected:
    b2Joint* Create(b2World& world, const Bodies& bodies) override;
    void Apply(b2Joint& joint) override;
    bool BuildSettingsChanged() const override { return suspension.angle != builtAngle_; }
    void KeepBuilt() override { builtAngle_ = suspension.angle; }

private:
    float builtAngle_ = 90;
};

}  // namespace engine
