// Fills the parts every Box2D joint definition shares from a joint's bodies: body A is the
// connected body, body B this one, anchors in each body's own space. For the joint .cpp files
// only (it includes Box2D).
#pragma once

#include <box2d/box2d.h>

#include "engine/physics/Box2DMath.h"

namespace engine {

// Bodies is Joint2D::Bodies, deduced so that joints can call this with their own protected type.
template <class Def, class Bodies>
void FillConnectedDef(Def& def, const Bodies& b) {
    def.bodyA = b.other;
    def.bodyB = b.own;
    def.localAnchorA = b.other->GetLocalPoint(B2(b.connectedWorld));
    def.localAnchorB = b.own->GetLocalPoint(B2(b.anchorWorld));
    def.collideConnected = b.collide;
}

}  // namespace engine
