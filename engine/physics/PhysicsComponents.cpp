/*
 * Describes the physics components to the component registry by name, with the enums and small
 * structs their fields use. Fields are given as member pointers, so a value written through them
 * reaches the component without a setter; the joints notice such changes when they next sync.
 * Collider and Joint2D are registered before the types derived from them, because those pass the
 * base's type info to Base.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // Each name is paired with a number that has to match the enumerator's value in Rigidbody2D,
    // so reordering that enum means changing this list too. The same goes for SleepMode.
    registry.Enum<Rigidbody2D::BodyType>("Rigidbody2D.BodyType",
                                         {{"DYNAMIC", 0}, {"KINEMATIC", 1}, {"STATIC", 2}});
    registry.Enum<Rigidbody2D::SleepMode>("Rigidbody2D.SleepMode",
                                          {{"NEVER_SLEEP", 0}, {"START_AWAKE", 1}, {"START_ASLEEP", 2}});
    // Used by the hinge's motor field; motorSpeed is in degrees per second, as HingeJoint2D
    // converts it to radians.
    registry.Struct<JointMotor2D>("JointMotor2D")
        .Field("motorSpeed", &JointMotor2D::motorSpeed)
        .Field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
    // The two may come in either order, as HingeJoint2D sorts them when it applies them.
    registry.Struct<JointAngleLimits2D>("JointAngleLimits2D")
        .Field("min", &JointAngleLimits2D::min)
        .Field("max", &JointAngleLimits2D::max);
    registry.Struct<JointSuspension2D>("JointSuspension2D")
        .Field("dampingRatio", &JointSuspension2D::dampingRatio)
        .Field("frequency", &JointSuspension2D::frequency)
        .Field("angle", &JointSuspension2D::angle);

    // Besides its fields, the body offers WakeUp and Sleep as methods that can be looked up by
    // name.
    registry.Add<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("simulated", &Rigidbody2D::simulated)
        .Field("useAutoMass", &Rigidbody2D::useAutoMass)
        .Field("mass", &Rigidbody2D::mass)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Field("sleepMode", &Rigidbody2D::sleepMode)
        .Method("WakeUp", &Rigidbody2D::WakeUp)
        .Method("Sleep", &Rigidbody2D::Sleep);

    // The pointer is used across the later Add calls, so the registry has to keep a type's info at
    // a fixed address. The fields listed here are shared by the four collider types below, which
    // add just their own shape data.
    const TypeInfo* collider = &registry.Add<Collider>("Collider")
                                    .Field("isTrigger", &Collider::isTrigger)
                                    .Field("friction", &Collider::friction)
                                    .Field("bounciness", &Collider::bounciness)
                                    .Field("density", &Collider::density)
                                    .Field("offset", &Collider::offset)
                                    .Field("layer", &Collider::layer)
                                    .info();
    registry.Add<BoxCollider2D>("BoxCollider2D").Base(collider).Field("size", &BoxCollider2D::size);
    registry.Add<CircleCollider2D>("CircleCollider2D")
        .Base(collider)
        .Field("radius", &CircleCollider2D::radius);
    registry.Add<PolygonCollider2D>("PolygonCollider2D")
        .Base(collider)
        .Field("points", &PolygonCollider2D::points);
    // Changed points are picked up by comparing them with the list last built.
    registry.Add<EdgeCollider2D>("EdgeCollider2D").Base(collider).Field("points", &EdgeCollider2D::points);

    // Joint2D is abstract, so this entry serves as a base and cannot be created itself. State such
    // as the reactions or whether the joint is broken is left out. A connectedBody written here
    // bypasses SetConnectedBody, but SyncJoint still clears the lost flag once it sees a live
    // body.
    const TypeInfo* joint =
        &registry.Add<Joint2D>("Joint2D")
             .Field("connectedBody", &Joint2D::connectedBody)
             .Field("anchor", &Joint2D::anchor)
             .Field("connectedAnchor", &Joint2D::connectedAnchor)
             .Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
             .Field("enableCollision", &Joint2D::enableCollision)
             .Field("breakForce", &Joint2D::breakForce)
             .Field("breakTorque", &Joint2D::breakTorque)
             .info();
    registry.Add<HingeJoint2D>("HingeJoint2D")
        .Base(joint)
        .Field("useMotor", &HingeJoint2D::useMotor)
        .Field("motor", &HingeJoint2D::motor)
        .Field("useLimits", &HingeJoint2D::useLimits)
        .Field("limits", &HingeJoint2D::limits);
    // At frequency 0 the weld is rigid and dampingRatio has no effect.
    registry.Add<FixedJoint2D>("FixedJoint2D")
        .Base(joint)
        .Field("frequency", &FixedJoint2D::frequency)
        .Field("dampingRatio", &FixedJoint2D::dampingRatio);
    // While autoConfigureDistance is on, building the joint overwrites distance with the measured
    // one, so a chosen length needs it set to false. This type also starts with
    // autoConfigureConnectedAnchor off, unlike the Joint2D default.
    registry.Add<DistanceJoint2D>("DistanceJoint2D")
        .Base(joint)
        .Field("distance", &DistanceJoint2D::distance)
        .Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
        .Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
    registry.Add<SpringJoint2D>("SpringJoint2D")
        .Base(joint)
        .Field("distance", &SpringJoint2D::distance)
        .Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
        .Field("frequency", &SpringJoint2D::frequency)
        .Field("dampingRatio", &SpringJoint2D::dampingRatio);
    registry.Add<WheelJoint2D>("WheelJoint2D")
        .Base(joint)
        .Field("suspension", &WheelJoint2D::suspension)
        .Field("useMotor", &WheelJoint2D::useMotor)
        .Field("motor", &WheelJoint2D::motor);
}

}  // namespace engine
