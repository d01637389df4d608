/*
 * Keeps one Box2D joint matching the component's settings and its two bodies. OnEnable registers
 * with PhysicsWorld; SyncJoint builds, updates or drops the joint, and CheckBreak measures its
 * load and may end it. The built fields hold what the joint was made from, so a difference from
 * them forces a rebuild. connectedLost_ tells a connected body that went away from none being set,
 * which means a joint to the world.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/ObjectWorld.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Joint2D::~Joint2D() = default;

// Setting null here also clears the loss, so a joint whose connected body was removed can still be
// tied to the world on purpose.
void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody.Reset(body);
    connectedLost_ = false;
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    auto* rb = object().GetComponent<Rigidbody2D>();
    return rb && !rb->removed() ? rb : nullptr;
}

void Joint2D::OnEnable() {
    if (removed_ || active_) return;
    active_ = true;
    if (!physics_) physics_ = &service<PhysicsWorld>();
    physics_->AddJoint(*this);
}

void Joint2D::OnDisable() {
    if (!active_) return;
    active_ = false;
    DestroyJoint();
    physics_->RemoveJoint(*this);
}

void Joint2D::RemoveFromPhysics() {
    if (removed_) return;
    OnDisable();
    removed_ = true;
}

void Joint2D::DestroyJoint() {
    if (joint_ && physics_) physics_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

// Clearing the built pointers keeps a later body at the same address from passing for the old one.
void Joint2D::OnConnectedBodyRemoved(const Rigidbody2D& rb) {
    if (builtOther_ == &rb || connectedBody.get() == &rb) {
        connectedLost_ = true;
        builtOther_ = nullptr;
    }
    if (builtOwn_ == &rb) builtOwn_ = nullptr;
}

void Joint2D::SyncJoint() {
    if (!active_ || removed_ || broken_) return;
    Rigidbody2D* own = attachedRigidbody();
    Rigidbody2D* other = connectedBody.get();
    if (other && other->removed()) other = nullptr;
    if (other) connectedLost_ = false;
    if (!own || other == own) {
        DestroyJoint();
        builtOwn_ = nullptr;
        if (!reportedProblem_) {
            reportedProblem_ = true;
            objectWorld().log().Error(
                Format(typeName().empty() ? "joint" : typeName(), " on \"", object().path(),
                       "\": ", own ? "is connected to its own body" : "needs a Rigidbody2D on its object"));
        }
        return;
    }
    if (connectedLost_) {
        DestroyJoint();
        return;
    }
    // Between two bodies that cannot move Box2D's solver divides by zero mass (and the NaN
    // reaches a kinematic body's velocity): such a joint waits until one side is dynamic.
    if (!own->isDynamic() && !(other && other->isDynamic())) {
        DestroyJoint();
        return;
    }
    reportedProblem_ = false;

    Vec3 ownScale = object().lossyScale();
    Vec3 otherScale = other ? other->object().lossyScale() : Vec3{1, 1, 1};
    // The anchors are settled when the joint is made, so these changes need a new one; other
    // settings go through Apply. Scale counts because it moves the anchor: at scale 2, anchor
    // (1,0) lies 2 units from the object's origin.
    bool rebuild = !joint_ || own != builtOwn_ || other != builtOther_ || anchor != builtAnchor_ ||
                   autoConfigureConnectedAnchor != builtAuto_ || enableCollision != builtCollide_ ||
                   (!autoConfigureConnectedAnchor && connectedAnchor != builtConnectedAnchor_) ||
                   ownScale != builtOwnScale_ || otherScale != builtOtherScale_ || BuildSettingsChanged();
    if (!rebuild) {
        Apply(*joint_);
        return;
    }

    DestroyJoint();
    Bodies bodies;
    bodies.own = own->EnsureBody();
    bodies.other = other ? other->EnsureBody() : physics_->groundBody();
    if (!bodies.own || !bodies.other) return;
    bodies.anchorWorld = object().TransformPoint(Vec3{anchor}).xy();
    // Writes the public field: the point in the other object's local space, or in world space when
    // there is no other body.
    if (autoConfigureConnectedAnchor)
        connectedAnchor =
            other ? other->object().InverseTransformPoint(Vec3{bodies.anchorWorld}).xy() : bodies.anchorWorld;
    bodies.connectedWorld =
        other ? other->object().TransformPoint(Vec3{connectedAnchor}).xy() : connectedAnchor;
    bodies.collide = enableCollision;
    joint_ = Create(physics_->box2d(), bodies);
    if (!joint_) return;
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    builtOwn_ = own;
    builtOther_ = other;
    builtAnchor_ = anchor;
    builtConnectedAnchor_ = connectedAnchor;
    builtAuto_ = autoConfigureConnectedAnchor;
    builtCollide_ = enableCollision;
    builtOwnScale_ = ownScale;
    builtOtherScale_ = otherScale;
    KeepBuilt();
    Apply(*joint_);
}

void Joint2D::CheckBreak(float invDt) {
    if (!joint_) return;
    reactionForce_ = V(joint_->GetReactionForce(invDt));
    reactionTorque_ = joint_->GetReactionTorque(invDt);
    // Reactions are impulses times invDt: an impulse of 3 at invDt 50 is a force of 150, which
    // breaks a limit of 100 but not one of 150.
    if (!(reactionForce_.Length() > breakForce) && !(std::fabs(reactionTorque_) > breakTorque)) return;
    // Stops SyncJoint from building the joint again should it run before the component is gone.
    broken_ = true;
    DestroyJoint();
    objectWorld().Destroy(this);
}

}  // namespace engine
