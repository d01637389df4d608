/*
 * Describes the physics types to the ComponentRegistry by name: first the enums and settings
 * structs, then the body, then the colliders and joints. Collider and Joint2D are each registered
 * once with their shared fields, and the TypeInfo obtained from that is handed as Base to each
 * concrete shape or joint, which adds just its own fields. A member left out here is not
 * registered, so a new setting needs a FIELD line as well as its declaration.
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
    // The numbers are written out by hand, so they have to follow the enumerators of BodyType;
    // reordering that enum means changing this table too. The same holds for SleepMode below.
    registry.Enum<Rigidbody2D::BodyType>("Rigidbody2D.BodyType",
                                         {{"DYNAMIC", 0}, {"KINEMATIC", 1}, {"STATIC", 2}});
    registry.Enum<Rigidbody2D::SleepMode>("Rigidbody2D.SleepMode",
                                          {{"NEVER_SLEEP", 0}, {"START_AWAKE", 1}, {"START_ASLEEP", 2}});
    // The settings structs go in ahead of the joints that have them as fields.
    registry.Struct<JointMotor2D>("JointMotor2D")
        .Field(FIELD(JointMotor2D, motorSpeed))
        .Field(FIELD(JointMotor2D, maxMotorTorque));
    registry.Struct<JointAngleLimits2D>("JointAngleLimits2D")
        .Field(FIELD(JointAngleLimits2D, min))
        .Field(FIELD(JointAngleLimits2D, max));
    registry.Struct<JointSuspension2D>("JointSuspension2D")
        .Field(FIELD(JointSuspension2D, dampingRatio))
        .Field(FIELD(JointSuspension2D, frequency))
        .Field(FIELD(JointSuspension2D, angle));

    // Just the settings are listed; runtime state such as the Box2D body and the list flags stays
    // out. WakeUp and Sleep are registered by name as methods.
    registry.Add<Rigidbody2D>("Rigidbody2D")
        .Field(FIELD(Rigidbody2D, bodyType))
        .Field(FIELD(Rigidbody2D, simulated))
        .Field(FIELD(Rigidbody2D, useAutoMass))
        .Field(FIELD(Rigidbody2D, mass))
        .Field(FIELD(Rigidbody2D, linearDrag))
        .Field(FIELD(Rigidbody2D, angularDrag))
        .Field(FIELD(Rigidbody2D, gravityScale))
        .Field(FIELD(Rigidbody2D, freezeRotation))
        .Field(FIELD(Rigidbody2D, sleepMode))
        .Method("WakeUp", &Rigidbody2D::WakeUp)
        .Method("Sleep", &Rigidbody2D::Sleep);

    // The address is kept while more types are added below, so the registry must not move a
    // TypeInfo as it grows.
    const TypeInfo* collider = &registry.Add<Collider>("Collider")
                                    .Field(FIELD(Collider, isTrigger))
                                    .Field(FIELD(Collider, friction))
                                    .Field(FIELD(Collider, bounciness))
                                    .Field(FIELD(Collider, density))
                                    .Field(FIELD(Collider, offset))
                                    .Field(FIELD(Collider, layer))
                                    .info();
    registry.Add<BoxCollider2D>("BoxCollider2D").Base(collider).Field(FIELD(BoxCollider2D, size));
    registry.Add<CircleCollider2D>("CircleCollider2D")
        .Base(collider)
        .Field(FIELD(CircleCollider2D, radius));
    registry.Add<PolygonCollider2D>("PolygonCollider2D")
        .Base(collider)
        .Field(FIELD(PolygonCollider2D, points));
    registry.Add<EdgeCollider2D>("EdgeCollider2D").Base(collider).Field(FIELD(EdgeCollider2D, points));

    // Joint2D is abstract because Create is pure virtual, so this entry serves as a base and Add
    // has to accept a type that cannot be constructed. The reaction values and the broken state
    // are not registered, being results and not settings.
    const TypeInfo* joint =
        &registry.Add<Joint2D>("Joint2D")
             .Field(FIELD(Joint2D, connectedBody))
             .Field(FIELD(Joint2D, anchor))
             .Field(FIELD(Joint2D, connectedAnchor))
             .Field(FIELD(Joint2D, autoConfigureConnectedAnchor))
             .Field(FIELD(Joint2D, enableCollision))
             .Field(FIELD(Joint2D, breakForce))
             .Field(FIELD(Joint2D, breakTorque))
             .info();
    registry.Add<HingeJoint2D>("HingeJoint2D")
        .Base(joint)
        .Field(FIELD(HingeJoint2D, useMotor))
        .Field(FIELD(HingeJoint2D, motor))
        .Field(FIELD(HingeJoint2D, useLimits))
        .Field(FIELD(HingeJoint2D, limits));
    registry.Add<FixedJoint2D>("FixedJoint2D")
        .Base(joint)
        .Field(FIELD(FixedJoint2D, frequency))
        .Field(FIELD(FixedJoint2D, dampingRatio));
    registry.Add<DistanceJoint2D>("DistanceJoint2D")
        .Base(joint)
        .Field(FIELD(DistanceJoint2D, distance))
        .Field(FIELD(DistanceJoint2D, autoConfigureDistance))
        .Field(FIELD(DistanceJoint2D, maxDistanceOnly));
    // SpringJoint2D repeats distance and autoConfigureDistance because its registered base is
    // Joint2D, not DistanceJoint2D; a change to those fields in one entry does not reach the
    // other.
    registry.Add<SpringJoint2D>("SpringJoint2D")
        .Base(joint)
        .Field(FIELD(SpringJoint2D, distance))
        .Field(FIELD(SpringJoint2D, autoConfigureDistance))
        .Field(FIELD(SpringJoint2D, frequency))
        .Field(FIELD(SpringJoint2D, dampingRatio));
    registry.Add<WheelJoint2D>("WheelJoint2D")
        .Base(joint)
        .Field(FIELD(WheelJoint2D, suspension))
        .Field(FIELD(WheelJoint2D, useMotor))
        .Field(FIELD(WheelJoint2D, motor));
}

}  // namespace engine
