/*
 * Builds a Box2D wheel joint between the vehicle and its wheel, then applies the suspension and
 * motor settings to it. Create fixes the anchors and axis, so a new suspension angle needs a
 * rebuild, while Apply handles the rest on the live joint.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/Box2DMath.h"

namespace engine {

// Box2D's body A carries the axis: the vehicle (this body); B is the wheel.
b2Joint* WheelJoint2D::Create(b2World& world, const Bodies& b) {
    b2WheelJointDef def;
    def.bodyA = b.own;
    def.bodyB = b.other;
    def.localAnchorA = b.own->GetLocalPoint(B2(b.anchorWorld));
    def.localAnchorB = b.other->GetLocalPoint(B2(b.connectedWorld));
    // The angle is taken in world space at creation, 90 degrees being straight up; stored in the
    // vehicle's frame, the axis then turns with the vehicle.
    float a = suspension.angle * math::Deg2Rad;
    def.localAxisA = b.own->GetLocalVector({std::cos(a), std::sin(a)});
    def.collideConnected = b.collide;
    return world.CreateJoint(&def);
}

void WheelJoint2D::Apply(b2Joint& j) {
    auto& w = static_cast<b2WheelJoint&>(j);
    float stiffness = 0, damping = 0;
    if (suspension.frequency > 0)
        b2LinearStiffness(stiffness, damping, suspension.frequency, suspension.dampingRatio, j.GetBodyA(),
                          j.GetBodyB());
    w.SetStiffness(stiffness);
    w.SetDamping(damping);
    w.SetMotorSpeed(motor.motorSpeed * math::Deg2Rad);
    w.SetMaxMotorTorque(motor.maxMotorTorque);
    w.EnableMotor(useMotor);
}

float WheelJoint2D::jointSpeed() const {
    // Reads 0 while no joint exists.
    return joint() ? static_cast<b2WheelJoint*>(joint())->GetJointAngularSpeed() * math::Rad2Deg : 0;
}

float WheelJoint2D::jointTranslation() const {
    return joint() ? static_cast<b2WheelJoint*>(joint())->GetJointTranslation() : 0;
}

}  // namespace engine
