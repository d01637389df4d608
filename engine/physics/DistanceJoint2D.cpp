/*
 * Builds a Box2D distance joint between the anchors and keeps a live one in line with the fields,
 * as a rod or a rope.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/JointDef.h"

namespace engine {

b2Joint* DistanceJoint2D::Create(b2World& world, const Bodies& b) {
    // Overwrites the field, so the later Apply calls hold this measured distance too.
    if (autoConfigureDistance) distance = Vec2::Distance(b.anchorWorld, b.connectedWorld);
    b2DistanceJointDef def;
    FillConnectedDef(def, b);
    def.length = distance;
    def.minLength = maxDistanceOnly ? 0 : distance;
    def.maxLength = distance;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::Apply(b2Joint& j) {
    auto& d = static_cast<b2DistanceJoint&>(j);
    // Rigid: the limits pin the length; a rope only caps it.
    d.SetLength(distance);
    d.SetMaxLength(distance);
    d.SetMinLength(maxDistanceOnly ? 0 : distance);
    // Zero stiffness switches Box2D's spring off.
    d.SetStiffness(0);
    d.SetDamping(0);
}

}  // namespace engine
