// A 2D physics body on an object: dynamic, kinematic or static. After each physics step the
// body's pose is written to its object; moving the object's transform moves the body. Colliders
// on the object and its children (down to the next body) make up its shape.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody2D : public PhysicsComponent {
public:
    enum class BodyType { DYNAMIC, KINEMATIC, STATIC };
    enum class SleepMode { NEVER_SLEEP, START_AWAKE, START_ASLEEP };

    // Settings. Scene data binds them; at run time the setters act at once, and a field written
    // directly is picked up at the next physics step.
    BodyType bodyType = BodyType::DYNAMIC;
    bool simulated = true;
    // false: the body weighs `mass` whatever its colliders; true: their density times area.
    bool useAutoMass = false;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;
    bool freezeRotation = false;
    SleepMode sleepMode = SleepMode::START_AWAKE;

    ~Rigidbody2D() override;

    void SetBodyType(BodyType type);
    bool isDynamic() const { return bodyType == BodyType::DYNAMIC; }
    bool isKinematic() const { return bodyType == BodyType::KINEMATIC; }
    void SetSimulated(bool on);
    void SetMass(float m);
    void SetUseAutoMass(bool on);
    void SetLinearDrag(float drag);
    void SetAngularDrag(float drag);
    void SetGravityScale(float scale);
    void SetFreezeRotation(bool on);

    // --- state --------------------------------------------------------------------------------
    Vec2 position() const;   // world position of the body
    float rotation() const;  // degrees
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    // The mass the body has now (with useAutoMass, from its colliders).
    float GetMass() const;
    float inertia() const;
    Vec2 worldCenterOfMass() const;
    Vec2 centerOfMass() const;  // body-local
    // Pins the centre of mass (body-local) until ResetCenterOfMass; colliders that change keep it.
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();

    // --- forces -------------------------------------------------------------------------------
    // Torques are in degree units, like the angular velocity: an impulse t changes the angular
    // velocity by t / inertia degrees per second.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::FORCE);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::FORCE);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::FORCE);

    // --- moves --------------------------------------------------------------------------------
    // The body gets there by the end of the next physics step, pushing what is in its way (for
    // kinematic bodies; its own velocity is left as it was).
    void MovePosition(Vec2 worldPosition);
    void MoveRotation(float degrees);

    // --- sleep --------------------------------------------------------------------------------
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    const std::vector<Collider*>& attachedColliders() const { return colliders_; }

    // --- engine internals ---------------------------------------------------------------------
    void OnEnable() final;
    void OnDisable() final;
    void RemoveFromPhysics() final;
    // Creates the Box2D body on first use (also for a body whose object is not active yet).
    b2Body* EnsureBody();
    b2Body* body() const { return body_; }
    bool removed() const { return removed_; }
    void MarkMassDirty() { massDirty_ = true; }

private:
    friend class PhysicsWorld;
    friend class Collider;

    bool WantsEnabled() const;
    void SyncSettings();
    void SyncPose();
    void WritePose();
    void UpdateMass();
    void SyncMassNow() const;
    void ApplyPendingForces();
    void BeginMove(float dt);
    void EndMove();
    PhysicsWorld* physics();

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    bool removed_ = false;
    size_t index_ = 0;
    uint64_t syncedPose_ = 0;  // the object's pose version the body last matched
    struct Applied {
        BodyType type = BodyType::DYNAMIC;
        bool enabled = false, autoMass = false, freezeRotation = false, sleepingAllowed = true;
        float mass = 1, linearDrag = 0, angularDrag = 0, gravityScale = 1;
    } applied_;
    bool massDirty_ = true;
    bool stepped_ = false;  // has taken part in a step (where START_ASLEEP takes effect)
    bool hasCustomCenter_ = false;
    Vec2 customCenter_;

    Vec2 pendingForce_;
    float pendingTorque_ = 0;  // radian units, as Box2D takes it
    bool inForceList_ = false;

    bool hasMoveTarget_ = false, hasRotationTarget_ = false, inMoveList_ = false, moving_ = false;
    Vec2 moveTarget_;
    float rotationTarget_ = 0;  // degrees
    Vec2 savedVelocity_;
    float savedAngularVelocity_ = 0;

    std::vector<Collider*> colliders_;
};

}  // namespace engine
