/*
 * Creates a Box2D revolute joint and feeds it limits and motor settings, converting between the
 * fields' degrees and Box2D's radians.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/JointDef.h"

namespace engine {

// Box2D's body A is the connected one, so the joint angle is this body's turn against it.
b2Joint* HingeJoint2D::Create(b2World& world, const Bodies& b) {
    b2RevoluteJointDef def;
    FillConnectedDef(def, b);
    // Subtracting the present difference makes the joint angle start at 0.
    def.referenceAngle = b.own->GetAngle() - b.other->GetAngle();
    return world.CreateJoint(&def);
}

void HingeJoint2D::Apply(b2Joint& j) {
    auto& r = static_cast<b2RevoluteJoint&>(j);
    // Box2D needs lower <= upper, so limits of 30 and -10 are applied as -10 to 30.
    float lo = std::min(limits.min, limits.max) * math::Deg2Rad;
    float hi = std::max(limits.min, limits.max) * math::Deg2Rad;
    r.SetLimits(lo, hi);
    r.EnableLimit(useLimits);
    r.SetMotorSpeed(motor.motorSpeed * math::Deg2Rad);
    r.SetMaxMotorTorque(motor.maxMotorTorque);
    r.EnableMotor(useMotor);
}

float HingeJoint2D::jointAngle() const {
    // Reads 0 while no Box2D joint exists.
    return joint() ? static_cast<b2RevoluteJoint*>(joint())->GetJointAngle() * math::Rad2Deg : 0;
}

float HingeJoint2D::jointSpeed() const {
    return joint() ? static_cast<b2RevoluteJoint*>(joint())->GetJointSpeed() * math::Rad2Deg : 0;
}

}  // namespace engine
