// 2D physics of one World over Box2D: settings, queries, collision filtering, and the step the
// frame loop calls.
//
// Box2D moves a body at most b2_maxTranslation (2 units) per step, so one 0.02 s step would cap
// speeds at 100 units per second. Each step therefore runs as substeps of 0.01 s (more when a
// body is faster still), which keeps the 200 units per second that throws and drags reach.
//
// Step: bodies, colliders and joints are brought in line with their components and transforms,
// kinematic moves and forces are applied, Box2D steps, awake bodies write their poses back to
// their objects, and triggers are checked for overlaps. DispatchContacts then delivers enter,
// stay and exit hooks to both sides (Box2D forbids changing the world inside its callbacks):
// to the enabled components of each collider's object and of the object carrying its body.
// Triggers report any pair but two static shapes; a destroyed collider's pairs end silently.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PairIndex.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class ObjectWorld;
class Component;
class Collider;
class Rigidbody2D;
class Joint2D;
class ContactTracker;

class PhysicsWorld {
public:
    explicit PhysicsWorld(ObjectWorld& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- the frame loop -----------------------------------------------------------------------
    // One fixed step of dt seconds.
    void Step(float dt);
    // Delivers the contact and trigger hooks queued during the last step.
    void DispatchContacts();
    void OnComponentRemoved(Component& c);

    // --- settings -----------------------------------------------------------------------------
    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 g);
    // The least number of substeps per step (2 keeps 200 units per second; faster bodies add more).
    int substeps() const { return substeps_; }
    void SetSubsteps(int n) { substeps_ = n < 1 ? 1 : n; }
    void SetSolverIterations(int velocity, int position);
    bool queriesHitTriggers = true;
    // A ray starting inside a collider hits it at distance 0.
    bool queriesStartInColliders = true;

    // --- collision filtering ------------------------------------------------------------------
    // The two stop (or start again) colliding and triggering from the next step on.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // --- queries (transforms moved since the last step are taken into account) ---------------
    // Every collider the ray meets, nearest first (one hit per collider). A negative or infinite
    // distance casts without limit.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         uint32_t layerMask = kDefaultRaycastLayers);
    void RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                    std::vector<RaycastHit2D>& out);
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                         uint32_t layerMask = kDefaultRaycastLayers);
    // Every collider under the point, in increasing world z (nearest the camera first), then in
    // the order the colliders were made.
    std::vector<Collider*> OverlapPointAll(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    void OverlapPointAll(Vec2 point, uint32_t layerMask, std::vector<Collider*>& out);
    Collider* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    // Every collider whose shape comes within radius of the centre, in the same order.
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius,
                                            uint32_t layerMask = kDefaultRaycastLayers);
    // Applies transform moves and collider changes now (queries and Step do it themselves).
    void SyncTransforms();

    // --- counts, for tests and benchmarks -----------------------------------------------------
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int awakeBodyCount() const;
    int touchingPairCount() const;
    int64_t stepCount() const { return stepCount_; }

    // --- engine internals (the physics components call these) ---------------------------------
    ObjectWorld& world() const { return world_; }
    b2World& box2d() { return *box2d_; }
    b2Body* groundBody() const { return ground_; }
    uint32_t NextColliderId() { return nextColliderId_++; }
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ForgetCollider(Collider& c);  // it is being destroyed: drop its pairs and ignores
    void AddJoint(Joint2D& j);
    void RemoveJoint(Joint2D& j);
    void NoteForces(Rigidbody2D& rb);
    void NoteMove(Rigidbody2D& rb);
    // The contact filter: layers and ignored pairs (triggers are checked by our own pass).
    bool ShouldCollide(const Collider& a, const Collider& b) const;
    bool inStep() const { return inStep_; }
    // Wakes the dynamic bodies touching or overlapping a static body that was just moved.
    void WakeBodiesTouching(b2Body& body);
    ContactTracker& contacts() { return *contacts_; }
    // Applies pending component changes before an impulse or velocity read needs them.
    void SyncIfDirty() {
        if (dirty_) SyncTransforms();
    }
    void MarkDirty() { dirty_ = true; }
    std::vector<std::vector<Vec2>>& pieceScratch() { return pieceScratch_; }

private:
    struct Callbacks;

    void SyncAll(bool forStep);
    void WriteBack();
    void CheckTriggers();
    void CollectHits(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool firstOnly,
                     std::vector<RaycastHit2D>& out);
    bool QueryAccepts(const Collider& c, uint32_t layerMask) const;
    void SortByDepth(std::vector<Collider*>& list) const;

    ObjectWorld& world_;
    std::unique_ptr<b2World> box2d_;
    std::unique_ptr<Callbacks> callbacks_;
    std::unique_ptr<ContactTracker> contacts_;
    b2Body* ground_ = nullptr;
    Vec2 gravity_{0, -9.81f};
    int substeps_ = 2;
    int velocityIterations_ = 8, positionIterations_ = 3;
    int64_t stepCount_ = 0;
    bool settled_ = false;  // the last step found no body awake and skipped Box2D
    bool inStep_ = false;
    bool dirty_ = false;
    uint32_t nextColliderId_ = 1;

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Rigidbody2D*> forced_, movers_;
    std::vector<Collider*> triggers_;
    PairIndex ignored_;
    uint32_t layerMasks_[kLayerCount];

    // Scratch kept between calls so queries and steps do not allocate once warmed up.
    std::vector<b2Fixture*> fixtureScratch_;
    std::vector<RaycastHit2D> hitScratch_;
    std::vector<Collider*> colliderScratch_;
    std::vector<Rigidbody2D*> written_;
    std::vector<std::vector<Vec2>> pieceScratch_;
    struct DepthEntry {
        float z;
        uint32_t id;
        Collider* collider;
    };
    std::vector<DepthEntry> depthScratch_;
};

}  // namespace engine
