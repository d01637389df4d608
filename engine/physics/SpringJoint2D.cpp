/*
 * Builds a Box2D distance joint whose length limits are left open, so the spring alone sets the
 * anchors' distance. Apply then turns frequency into stiffness and damping.
 */
#include "engine/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/JointDef.h"

namespace engine {

b2Joint* SpringJoint2D::Create(b2World& world, const Bodies& b) {
    // Overwrites the public field with the measured anchor distance.
    if (autoConfigureDistance) distance = Vec2::Distance(b.anchorWorld, b.connectedWorld);
    b2DistanceJointDef def;
    FillConnectedDef(def, b);
    def.length = distance;
    def.minLength = 0;
    def.maxLength = b2_maxFloat;
    return world.CreateJoint(&def);
}

void SpringJoint2D::Apply(b2Joint& j) {
    auto& d = static_cast<b2DistanceJoint&>(j);
    d.SetLength(distance);
    if (frequency > 0) {
        float stiffness = 0, damping = 0;
        // Stiffness depends on both masses: two bodies of mass 2 at 1 Hz give about 39.5.
        b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j.GetBodyA(), j.GetBodyB());
        d.SetMinLength(0);
        d.SetMaxLength(b2_maxFloat);
        d.SetStiffness(stiffness);
        d.SetDamping(damping);
    } else {
        // No spring at all: a stiff rod at the distance.
        d.SetMinLength(distance);
        d.SetMaxLength(distance);
        d.SetStiffness(0);
        d.SetDamping(0);
    }
}

}  // namespace engine
