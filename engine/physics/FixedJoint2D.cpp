/*
 * Welds the two bodies at their current relative angle and updates the weld's angular spring from
 * the fields.
 */
#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/JointDef.h"

namespace engine {

b2Joint* FixedJoint2D::Create(b2World& world, const Bodies& b) {
    b2WeldJointDef def;
    FillConnectedDef(def, b);
    // Body B is this one, so angles of 30 and 10 degrees hold a difference of 20.
    def.referenceAngle = b.own->GetAngle() - b.other->GetAngle();
    return world.CreateJoint(&def);
}

void FixedJoint2D::Apply(b2Joint& j) {
    auto& w = static_cast<b2WeldJoint&>(j);
    float stiffness = 0, damping = 0;
    // Otherwise both values stay 0, which Box2D treats as rigid.
    if (frequency > 0)
        b2AngularStiffness(stiffness, damping, frequency, dampingRatio, j.GetBodyA(), j.GetBodyB());
    w.SetStiffness(stiffness);
    w.SetDamping(damping);
}

}  // namespace engine
