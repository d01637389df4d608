// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to
// connectedBody, or to the world when that is empty. Anchors are local points of the two
// objects (the connected anchor is a world point when connected to the world); changing an
// anchor, the connected body or an object's scale rebuilds the joint at the next step.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public PhysicsComponent {
public:
    Ref<Rigidbody2D> connectedBody;  // empty: the world
    Vec2 anchor;
    Vec2 connectedAnchor;
    // Work out connectedAnchor so that it meets the anchor where the bodies stand at joining.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // whether the two bodies still collide with each other
    // A joint pulled harder than this breaks (the component is destroyed at the end of the frame).
    float breakForce = kInfinity;
    float breakTorque = kInfinity;

    ~Joint2D() override;

    // Null connects to the world. (Writing connectedBody directly works too.)
    void SetConnectedBody(Rigidbody2D* body);
    Rigidbody2D* attachedRigidbody() const;
    // Whether the joint acts now (it waits for its bodies; it stops when broken).
    bool isJoined() const { return joint_ != nullptr; }
    bool isBroken() const { return broken_; }
    // What the joint applied in the last step.
    Vec2 reactionForce() const { return reactionForce_; }
    float reactionTorque() const { return reactionTorque_; }

    // --- engine internals ---------------------------------------------------------------------
    void OnEnable() final;
    void OnDisable() final;
    void RemoveFromPhysics() final;

protected:
    struct Bodies {
        b2Body* own = nullptr;    // this object's body
        b2Body* other = nullptr;  // the connected body, or the world's ground
        Vec2 anchorWorld, connectedWorld;
        bool collide = false;
    };
    virtual b2Joint* Create(b2World& world, const Bodies& bodies) = 0;
    // Settings that can change on a live joint; called after creation and every step.
    virtual void Apply(b2Joint& joint) { (void)joint; }
    // Settings that need a new joint when they change; KeepBuilt remembers them.
    virtual bool BuildSettingsChanged() const { return false; }
    virtual void KeepBuilt() {}
    b2Joint* joint() const { return joint_; }

private:
    friend class PhysicsWorld;

    void SyncJoint();
    void DestroyJoint();
    void CheckBreak(float invDt);
    void OnConnectedBodyRemoved(const Rigidbody2D& rb);

    PhysicsWorld* physics_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool active_ = false, removed_ = false, broken_ = false;
    bool connectedLost_ = false;  // the connected body was destroyed: off until a new one is set
    bool reportedProblem_ = false;
    size_t index_ = 0;
    Rigidbody2D* builtOwn_ = nullptr;
    Rigidbody2D* builtOther_ = nullptr;
    Vec2 builtAnchor_, builtConnectedAnchor_;
    bool builtAuto_ = true, builtCollide_ = false;
    Vec3 builtOwnScale_, builtOtherScale_;
    Vec2 reactionForce_;
    float reactionTorque_ = 0;
};

}  // namespace engine
