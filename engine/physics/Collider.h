// Base of the 2D colliders. A collider gives its object's body (the nearest Rigidbody2D on the
// object or a parent) a shape; without one it is static. Its shape follows the object's world
// scale and is rebuilt when that changes; a shape too small to simulate (an object at scale 0)
// simply takes no part until it grows.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class ContactTracker;

class Collider : public PhysicsComponent {
public:
    // Settings. A change made directly is picked up at the next physics step (and by queries).
    bool isTrigger = false;  // reports overlaps instead of pushing
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;  // weighs in when the body uses auto mass
    Vec2 offset;        // in the object's local space
    int layer = 0;      // 0..31

    ~Collider() override;

    // --- geometry (world space, from the transform as it is now) ------------------------------
    Bounds bounds() const;
    // Whether the point lies in the shape. False while the collider is off.
    bool OverlapPoint(Vec2 point) const;
    // The point itself when inside, else the nearest point of the outline.
    Vec2 ClosestPoint(Vec2 point) const;
    // The outline in world space.
    void GetWorldShape(ColliderShape& out) const;

    // --- physics state ------------------------------------------------------------------------
    // The body this collider belongs to; null for a static collider without one.
    Rigidbody2D* attachedRigidbody() const;
    // Touching (or, for triggers, overlapping) as of the last physics step.
    bool IsTouching(const Collider& other) const;
    // The points where this collider touches others now; returns how many were written.
    int GetContacts(ContactPoint2D* out, int maxCount) const;
    // Whether the collider takes part in the simulation (on, on an active object, big enough).
    bool hasShape() const { return !fixtures_.empty(); }
    uint32_t physicsId() const;

    // --- engine internals ---------------------------------------------------------------------
    void OnEnable() final;
    void OnDisable() final;
    void RemoveFromPhysics() final;

protected:
    // The shape in the space that `frame` maps the object's local space to.
    virtual void MakeShape(const ShapeFrame& frame, ColliderShape& out) const = 0;
    // Whether the type's own shape fields differ from those last built; KeepShape remembers them.
    virtual bool ShapeFieldsChanged() const = 0;
    virtual void KeepShapeFields() = 0;
    // Rebuild at the next step (for setters of the shape fields).
    void MarkShapeDirty() { needsRebuild_ = true; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Rigidbody2D;

    PhysicsWorld* physics();
    // Brings the Box2D side in line with the component: body, shape, pose and material.
    void SyncPhysics();
    Rigidbody2D* FindBody() const;
    void Attach(Rigidbody2D* rb);
    void Detach();
    // The body was removed: give up its fixtures and look for a body again.
    void DetachForResolve();
    ShapeFrame BodyFrame() const;
    void Rebuild(const ShapeFrame& frame);
    bool UpdateInPlace(const ColliderShape& shape);
    void CreateFixtures(b2Body* body, const ColliderShape& shape);
    void DestroyFixtures();
    void SyncMaterial();
    b2Body* CurrentBody() const;

    mutable PhysicsWorld* physics_ = nullptr;
    mutable uint32_t id_ = 0;
    bool active_ = false;  // enabled on an active object
    bool removed_ = false;
    size_t index_ = 0;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* staticBody_ = nullptr;  // own static body when there is no Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    ShapeFrame builtFrame_;
    bool needsResolve_ = true, needsRebuild_ = true, everBuilt_ = false;
    uint64_t checkedPose_ = 0;
    const Object* checkedParent_ = nullptr;
    bool poseValid_ = false;  // scratch of the write-back pass
    struct Applied {
        bool trigger = false;
        float friction = 0, bounciness = 0, density = 0;
        Vec2 offset;
        int layer = 0;
    } applied_;
    int pairCount_ = 0;    // contact records naming this collider
    int ignoreCount_ = 0;  // ignored pairs naming it
    // The contact hooks (Component::ContactHook bits) the objects receiving this collider's
    // reports override between them.
    struct ListenerCache {
        const void* last = nullptr;
        size_t count = static_cast<size_t>(-1);
        uint8_t hooks = 0;
    };
    mutable ListenerCache ownListeners_, bodyListeners_;
    mutable ColliderShape scratch_;
};

}  // namespace engine
