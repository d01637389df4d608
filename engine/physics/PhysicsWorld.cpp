/*
 * Runs the 2D simulation on a Box2D world and answers ray and overlap queries against it. Bodies,
 * colliders and joints register themselves in lists of raw pointers; SyncAll brings their settings
 * and poses into Box2D, and Step then moves movers, applies forces, runs the substeps, checks
 * joints for breaking, writes poses back to the objects and marks trigger overlaps.
 * DispatchContacts belongs after Step, since it passes on the step count and settled flag set
 * there. Queries sync first and share scratch buffers, so a buffer must not be in use when another
 * query or WakeBodiesTouching runs.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectWorld.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// A ray without a limit still needs an end for Box2D; far beyond any scene.
constexpr float kUnlimitedRay = 1e5f;
// Ceiling on the substeps Step adds for fast bodies, so one runaway body cannot make a step
// arbitrarily expensive. Past it, Box2D shortens the motion to its own limit per substep.
constexpr int kMaxSubsteps = 8;

// Gathers the fixtures whose broad-phase boxes meet the queried box. These are candidates only:
// the boxes are larger than the shapes, so callers still test the exact shape. It appends to the
// caller's vector, which must be cleared beforehand.
struct FixtureCollector : b2QueryCallback {
    std::vector<b2Fixture*>& out;
    explicit FixtureCollector(std::vector<b2Fixture*>& o) : out(o) {}
    bool ReportFixture(b2Fixture* f) override {
        out.push_back(f);
        // True tells Box2D to go on with the query; false would end it at the first fixture.
        return true;
    }
};

// Removes item from list by its stored index; the last entry takes its place.
template <class T, class SetIndex>
void SwapRemove(std::vector<T*>& list, T* item, size_t index, SetIndex&& setIndex) {
    // The check makes a repeated removal harmless: the stale index is then past the end or holds
    // another item. Removing index 1 of A, B, C, D leaves A, D, C with D's index set to 1, so list
    // order is not stable.
    if (index >= list.size() || list[index] != item) return;
    list[index] = list.back();
    setIndex(*list[index], index);
    list.pop_back();
}
}  // namespace

// Box2D's callbacks: the contact filter (layers and ignored pairs; triggers are handled by our
// own overlap pass, so sensors make no contacts), contact begin/end into the tracker, and the
// joints Box2D destroys along with a body.
struct PhysicsWorld::Callbacks : b2ContactFilter, b2ContactListener, b2DestructionListener {
    PhysicsWorld& physics;
    explicit Callbacks(PhysicsWorld& p) : physics(p) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Refusing sensors here keeps triggers out of Box2D's contacts altogether; CheckTriggers
        // finds their overlaps.
        if (a->IsSensor() || b->IsSensor()) return false;
        Collider* ca = ColliderOf(a);
        Collider* cb = ColliderOf(b);
        return ca && cb && physics.ShouldCollide(*ca, *cb);
    }
    void BeginContact(b2Contact* c) override { physics.contacts_->OnBegin(*c); }
    void EndContact(b2Contact* c) override { physics.contacts_->OnEnd(*c); }
    void SayGoodbye(b2Joint* j) override {
        // Box2D frees the joint itself after this call, so the component has to drop its pointer
        // or it would later destroy the joint a second time.
        if (auto* joint = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) joint->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture* f) override {
        // Colliders give up their fixtures before a body goes; this only guards against a stale pointer.
        if (Collider* c = ColliderOf(f)) {
            auto& list = c->fixtures_;
            list.erase(std::remove(list.begin(), list.end(), f), list.end());
        }
    }
};

PhysicsWorld::PhysicsWorld(ObjectWorld& world) : world_(world) {
    box2d_ = std::make_unique<b2World>(B2(gravity_));
    // Callbacks refers to contacts_ through this object, so both must exist before the first step
    // can report a contact.
    callbacks_ = std::make_unique<Callbacks>(*this);
    contacts_ = std::make_unique<ContactTracker>(world);
    box2d_->SetContactFilter(callbacks_.get());
    box2d_->SetContactListener(callbacks_.get());
    box2d_->SetDestructionListener(callbacks_.get());
    // A default b2BodyDef gives a static body at the origin. It has no fixtures and is not in
    // bodies_, so it collides with nothing; joints connected to the world use it as their other
    // body.
    b2BodyDef def;
    ground_ = box2d_->CreateBody(&def);
    // Bit y of layerMasks_[x] set means layers x and y collide. At the start all pairs do.
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
}

PhysicsWorld::~PhysicsWorld() {
    // The World removes every component first; anything left must not point into Box2D after this.
    for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
    for (Collider* c : colliders_) {
        c->fixtures_.clear();
        c->staticBody_ = nullptr;
    }
    for (Joint2D* j : joints_) j->joint_ = nullptr;
    // Detached so that Box2D has no way to call into Callbacks while the members are being
    // destroyed.
    box2d_->SetContactListener(nullptr);
    box2d_->SetDestructionListener(nullptr);
}

void PhysicsWorld::SetGravity(Vec2 g) {
    gravity_ = g;
    box2d_->SetGravity(B2(g));
}

void PhysicsWorld::SetSolverIterations(int velocity, int position) {
    // At least one iteration of each kind is kept, so zero or a negative number cannot switch the
    // solver off.
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
}

// --- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    // The index is the body's place in bodies_, which lets RemoveBody find it without a search.
    // AddCollider and AddJoint work the same way.
    rb.index_ = bodies_.size();
    bodies_.push_back(&rb);
    dirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    SwapRemove(bodies_, &rb, rb.index_, [](Rigidbody2D& r, size_t i) { r.index_ = i; });
    // The force and move lists hold raw pointers too, and Step walks them, so a body that goes
    // between a NoteForces or NoteMove call and the next step has to leave them here.
    forced_.erase(std::remove(forced_.begin(), forced_.end(), &rb), forced_.end());
    movers_.erase(std::remove(movers_.begin(), movers_.end(), &rb), movers_.end());
    // Every joint is told, since a joint on another object may be connected to this body.
    for (Joint2D* j : joints_) j->OnConnectedBodyRemoved(rb);
}

void PhysicsWorld::AddCollider(Collider& c) {
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    SwapRemove(colliders_, &c, c.index_, [](Collider& x, size_t i) { x.index_ = i; });
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), &c), triggers_.end());
}

// Drops what is remembered about a collider by identity: its entries in the contact tracker and
// its ignored pairs. RemoveCollider, in contrast, only takes it off the lists.
void PhysicsWorld::ForgetCollider(Collider& c) {
    contacts_->Forget(c);
    // ignoreCount_ is raised on both colliders when a pair is ignored, so one that was never in
    // such a pair skips the walk over the whole table.
    if (c.ignoreCount_ > 0 && c.id_) {
        std::vector<uint64_t> gone;
        ignored_.ForEach([&](uint64_t key, uint32_t) {
            // A key holds one id in its lower 32 bits and the other in the upper half, whose top
            // bit is masked off because it is not part of the id.
            uint32_t lo = static_cast<uint32_t>(key), hi = static_cast<uint32_t>(key >> 32) & 0x7fffffffu;
            if (lo == c.id_ || hi == c.id_) gone.push_back(key);
        });
        // Erased after the walk, so the table does not change while ForEach is going through it.
        for (uint64_t k : gone) ignored_.Erase(k);
    }
}

void PhysicsWorld::AddJoint(Joint2D& j) {
    j.index_ = joints_.size();
    joints_.push_back(&j);
    dirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
    SwapRemove(joints_, &j, j.index_, [](Joint2D& x, size_t i) { x.index_ = i; });
}

void PhysicsWorld::NoteForces(Rigidbody2D& rb) {
    // The flag keeps a body in the list once however many forces it gets in a step; a second entry
    // would make Step apply its pending sum twice in each substep.
    if (rb.inForceList_) return;
    rb.inForceList_ = true;
    forced_.push_back(&rb);
}

void PhysicsWorld::NoteMove(Rigidbody2D& rb) {
    // As with forces, one entry per body, so BeginMove and EndMove run once for it in a step.
    if (rb.inMoveList_) return;
    rb.inMoveList_ = true;
    movers_.push_back(&rb);
}

void PhysicsWorld::OnComponentRemoved(Component& c) {
    // Called for components of any kind; those that are not physics components are passed over.
    if (auto* p = dynamic_cast<PhysicsComponent*>(&c)) p->RemoveFromPhysics();
}

// --- filtering -------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(const Collider& a, const Collider& b) const {
    // The layer in effect is the applied one, not a value set since the last sync. Masking keeps
    // the shift and the array index within 0 to 31: layer 33, for instance, is treated as 1.
    int la = a.applied_.layer & (kLayerCount - 1), lb = b.applied_.layer & (kLayerCount - 1);
    if (!((layerMasks_[la] >> lb) & 1u)) return false;
    // The table is usually the rarer reason to refuse a pair, so the cheap layer test comes first
    // and an empty table costs no lookup.
    return ignored_.empty() || !ignored_.Find(ContactTracker::Key(a.id_, b.id_, false));
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // physicsId() is used here and not id_, because the key needs a real id for both colliders.
    // The false matches the keys ShouldCollide and GetIgnoreCollision look up.
    uint64_t key = ContactTracker::Key(a.physicsId(), b.physicsId(), false);
    if (ignore) {
        // A pair already ignored returns early, so the counts rise once per pair and nothing is
        // refiltered needlessly.
        if (ignored_.Find(key)) return;
        ignored_.Set(key, 1);
        ++a.ignoreCount_;
        ++b.ignoreCount_;
    } else if (!ignored_.Erase(key)) {
        return;
    }
    // Box2D re-runs the filter on these fixtures' contacts and pairs at the next step.
    for (b2Fixture* f : a.fixtures_) f->Refilter();
    for (b2Fixture* f : b.fixtures_) f->Refilter();
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    // An id of 0 counts as having none, so there can be no entry to look up.
    if (!a.id_ || !b.id_) return false;
    return ignored_.Find(ContactTracker::Key(a.id_, b.id_, false)) != nullptr;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount) return;
    // Both directions are written to keep the matrix symmetric, since ShouldCollide reads only the
    // row of its first collider. Ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    auto set = [&](int x, int y) {
        if (ignore)
            layerMasks_[x] &= ~(1u << y);
        else
            layerMasks_[x] |= 1u << y;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Box2D keeps the filter's earlier answer for existing contacts, so colliders on either layer
    // have to ask for a new one.
    for (Collider* c : colliders_)
        if (c->applied_.layer == layerA || c->applied_.layer == layerB)
            for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// A layer outside 0 to 31 is reported as not ignored.
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount) return false;
    return !((layerMasks_[layerA] >> layerB) & 1u);
}

// --- the step --------------------------------------------------------------------------------

void PhysicsWorld::SyncAll(bool forStep) {
    // Cleared before the loops, so that a body registered while they run leaves the flag set
    // again.
    dirty_ = false;
    // Index loops: building a collider may create its body, which joins the list.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        rb->SyncSettings();
        rb->SyncPose();
        if (forStep && !rb->stepped_) {
            // Settings made after the body was added still count for its start, unless it was
            // already set moving.
            rb->stepped_ = true;
            b2Body* b = rb->body_;
            // START_ASLEEP takes effect once, at the first step, and only if there is no pending
            // force or move and both velocities are exactly zero.
            if (rb->sleepMode == Rigidbody2D::SleepMode::START_ASLEEP && b && !rb->inForceList_ &&
                !rb->inMoveList_ && b->GetLinearVelocity().LengthSquared() == 0 &&
                b->GetAngularVelocity() == 0)
                b->SetAwake(false);
        }
    }
    if (forStep) triggers_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        c->SyncPhysics();
        // A trigger without fixtures has no shape to test, so it is left out of CheckTriggers.
        if (forStep && c->applied_.trigger && !c->fixtures_.empty()) triggers_.push_back(c);
    }
    // Waits until all colliders are synced, so a body with several changed colliders gets one mass
    // update, made from its final fixtures.
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) rb->UpdateMass();
    // Joints come last because their local anchors are worked out from the body transforms set
    // above.
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->SyncJoint();
}

void PhysicsWorld::SyncTransforms() {
    // Box2D is locked while it steps and cannot create or destroy bodies and fixtures. A query
    // made from inside a step therefore uses the state as it stands.
    if (!inStep_) SyncAll(false);
}

void PhysicsWorld::Step(float dt) {
    // A zero or negative dt does nothing, not even a sync, and a step started from within a step
    // is refused.
    if (dt <= 0 || inStep_) return;
    // Raised before anything else, so the overlaps marked below and the later dispatch carry the
    // same number.
    ++stepCount_;
    SyncAll(true);
    // Comes before the speed scan, so a velocity given to a body here counts towards the substeps.
    for (Rigidbody2D* rb : movers_) rb->BeginMove(dt);

    // Enough substeps that no body needs more than Box2D's cap per substep.
    float fastest = 0;
    bool anyAwake = false;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b && b->IsAwake() && b->GetType() != b2_staticBody) {
            anyAwake = true;
            fastest = std::max(fastest, b->GetLinearVelocity().LengthSquared());
        }
    }
    int substeps = substeps_;
    // The factor 0.95 leaves a margin below Box2D's limit. With b2_maxTranslation at its default
    // of 2, a body at 200 units per second and dt 0.02 covers 4 units; 4 / 1.9 is about 2.1, so 3
    // substeps are needed.
    float needed = std::ceil(std::sqrt(fastest) * dt / (0.95f * b2_maxTranslation));
    if (needed > static_cast<float>(substeps)) substeps = std::min(kMaxSubsteps, static_cast<int>(needed));
    const float h = dt / static_cast<float>(substeps);

    // With every body asleep Box2D would only walk its sleeping contacts and bodies: a settled
    // scene skips the step. (Contacts between sleeping or static bodies are not updated in a step
    // either, and new overlaps are found by the next step that runs.)
    const bool stepBox2d = anyAwake || !forced_.empty() || !movers_.empty();
    settled_ = !stepBox2d;
    inStep_ = true;
    for (int k = 0; stepBox2d && k < substeps; ++k) {
        // Box2D clears applied forces after each of its steps, so they are applied again for every
        // substep; otherwise a force would act for only the first part of dt.
        for (Rigidbody2D* rb : forced_) rb->ApplyPendingForces();
        box2d_->Step(h, velocityIterations_, positionIterations_);
    }
    inStep_ = false;

    // The sums are reset only now because every substep needed them. Clearing the flag with the
    // list lets NoteForces add the body again.
    for (Rigidbody2D* rb : forced_) {
        rb->pendingForce_ = {};
        rb->pendingTorque_ = 0;
        rb->inForceList_ = false;
    }
    forced_.clear();
    for (Rigidbody2D* rb : movers_) rb->EndMove();
    movers_.clear();
    // Box2D turns a joint's impulse into a force with the inverse time step, and that impulse
    // belongs to the last substep, so 1 / h is passed and not 1 / dt.
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->CheckBreak(1.0f / h);

    WriteBack();
    CheckTriggers();
}

void PhysicsWorld::WriteBack() {
    written_.clear();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        // Sleeping and static bodies have not moved: their objects are left alone.
        if (!b || !b->IsAwake() || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        // Noted before the write, because WritePose changes the pose version. A collider that was
        // already out of date, for example moved by the user during the step, keeps its old
        // checkedPose_ and is noticed at the next sync.
        for (Collider* c : rb->colliders_) c->poseValid_ = c->checkedPose_ == c->object().poseVersion();
        rb->WritePose();
        written_.push_back(rb);
    }
    // A body below another body's object was moved again by its parent's write; put it back.
    for (Rigidbody2D* rb : written_)
        if (rb->object().parent()) rb->WritePose();
    // Our own writes are not user moves: bodies and their colliders stay in sync.
    for (Rigidbody2D* rb : written_) {
        rb->syncedPose_ = rb->object().poseVersion();
        for (Collider* c : rb->colliders_)
            if (c->poseValid_) c->checkedPose_ = c->object().poseVersion();
    }
}

// Finds what each trigger overlaps after the step: a box query gives candidates, cheap tests thin
// them out, and b2TestOverlap decides on the exact shapes. A pair can be marked several times when
// its colliders have more than one fixture.
void PhysicsWorld::CheckTriggers() {
    for (Collider* t : triggers_) {
        if (!t->active_ || t->fixtures_.empty()) continue;
        for (b2Fixture* f : t->fixtures_) {
            fixtureScratch_.clear();
            FixtureCollector collect(fixtureScratch_);
            box2d_->QueryAABB(&collect, f->GetAABB(0));
            for (b2Fixture* g : fixtureScratch_) {
                Collider* o = ColliderOf(g);
                // Fixtures on the same body are skipped, so a trigger never meets the other
                // colliders of its own body.
                if (!o || o == t || g->GetBody() == f->GetBody()) continue;
                // Two static shapes stay quiet; a static trigger still meets kinematic and dynamic bodies.
                if (f->GetBody()->GetType() == b2_staticBody && g->GetBody()->GetType() == b2_staticBody)
                    continue;
                // Two triggers: the pair is taken from the side with the lower id.
                if (o->applied_.trigger && o->id_ < t->id_) continue;
                // Triggers obey the same layer matrix and ignored pairs as solid colliders. The
                // filter callback cannot do this for them, as it turns sensors away first.
                if (!ShouldCollide(*t, *o)) continue;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                                   g->GetBody()->GetTransform()))
                    continue;
                contacts_->MarkOverlap(*t, *o, stepCount_);
            }
        }
    }
}

void PhysicsWorld::DispatchContacts() {
    contacts_->Dispatch(stepCount_, settled_);
}

// Wakes the dynamic bodies around a body. The box query finds those near where it is now, and the
// contact list those it was touching before; a support moved away would be missed by the first
// search alone. Boxes are not tested further, so a close neighbour may be woken without touching.
void PhysicsWorld::WakeBodiesTouching(b2Body& body) {
    // Box2D leaves a sleeping body alone when a static shape is moved onto or off it.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        fixtureScratch_.clear();
        FixtureCollector collect(fixtureScratch_);
        box2d_->QueryAABB(&collect, f->GetAABB(0));
        for (b2Fixture* g : fixtureScratch_)
            if (g->GetBody()->GetType() == b2_dynamicBody) g->GetBody()->SetAwake(true);
    }
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
        if (e->other->GetType() == b2_dynamicBody) e->other->SetAwake(true);
}

// --- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::QueryAccepts(const Collider& c, uint32_t layerMask) const {
    // Inactive or removed colliders are never returned, even if a fixture of theirs turns up in
    // the query.
    if (!c.active_ || c.removed_) return false;
    if (!((layerMask >> (c.applied_.layer & (kLayerCount - 1))) & 1u)) return false;
    return queriesHitTriggers || !c.applied_.trigger;
}

// Shared by all raycasts. It gathers hits from the Box2D ray and, if wanted, from shapes around
// the origin, reduces them to one per collider, sorts them by distance and fills in the remaining
// fields at the end. The direction need not be normalized; hits are measured in world units.
void PhysicsWorld::CollectHits(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                               bool firstOnly, std::vector<RaycastHit2D>& out) {
    out.clear();
    SyncTransforms();
    float len = direction.Length();
    // Written with a negation so that a NaN length is turned away along with a zero direction; out
    // is then empty.
    if (!(len > 1e-9f)) return;
    Vec2 dir = direction / len;
    // A negative, NaN or infinite distance means no limit. Zero is a real length.
    bool unlimited = !(distance >= 0) || !std::isfinite(distance);
    float length = unlimited ? kUnlimitedRay : distance;

    struct RayCollector : b2RayCastCallback {
        PhysicsWorld& pw;
        std::vector<RaycastHit2D>& hits;
        uint32_t mask;
        float length;
        bool firstOnly;
        RayCollector(PhysicsWorld& p, std::vector<RaycastHit2D>& h, uint32_t m, float l, bool f)
            : pw(p), hits(h), mask(m), length(l), firstOnly(f) {}
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2& normal, float fraction) override {
            Collider* c = ColliderOf(f);
            // Returning -1 makes Box2D ignore this fixture and carry on, so a filtered shape does
            // not block the ray.
            if (!c || !pw.QueryAccepts(*c, mask)) return -1;
            RaycastHit2D hit;
            hit.collider = c;
            hit.normal = V(normal);
            hit.fraction = fraction;
            hit.distance = fraction * length;
            hits.push_back(hit);
            // Returning the fraction cuts the ray at this hit, so later reports can only be
            // nearer; returning 1 leaves it at full length to find everything. Box2D does not
            // report hits in order of distance, which is why both cases are sorted later.
            return firstOnly ? fraction : 1;
        }
    };
    // Box2D requires a ray of some length, so distance 0 skips the cast and can only find the
    // shapes around the origin.
    if (length > 0) {
        RayCollector collect(*this, out, layerMask, length, firstOnly);
        box2d_->RayCast(&collect, B2(origin), B2(origin + dir * length));
    }
    if (queriesStartInColliders) {
        // Box2D does not report a ray from inside a shape; it hits that shape at once.
        fixtureScratch_.clear();
        FixtureCollector collect(fixtureScratch_);
        b2AABB box;
        // A tiny box stands in for the origin in the broad phase; TestPoint then makes the exact
        // decision.
        box.lowerBound = {origin.x - 1e-4f, origin.y - 1e-4f};
        box.upperBound = {origin.x + 1e-4f, origin.y + 1e-4f};
        box2d_->QueryAABB(&collect, box);
        for (b2Fixture* f : fixtureScratch_) {
            Collider* c = ColliderOf(f);
            if (!c || !QueryAccepts(*c, layerMask) || !f->TestPoint(B2(origin))) continue;
            RaycastHit2D hit;
            hit.collider = c;
            // There is no surface crossing to take a normal from, so it points back along the ray.
            // Distance and fraction stay 0, which sorts this hit to the front.
            hit.normal = -dir;
            out.push_back(hit);
        }
    }
    // One hit per collider (the nearest), then nearest first; ties in the order colliders were made.
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.collider->id_ != b.collider->id_ ? a.collider->id_ < b.collider->id_
                                                  : a.distance < b.distance;
    });
    // std::unique keeps the first of each run, and the sort above put each collider's nearest hit
    // there. Hits at 2 and 5 on one collider leave the one at 2.
    out.erase(
        std::unique(out.begin(), out.end(),
                    [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.collider == b.collider; }),
        out.end());
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->id_ < b.collider->id_;
    });
    if (firstOnly && out.size() > 1) out.resize(1);
    for (auto& hit : out) {
        hit.point = origin + dir * hit.distance;
        // Worked out again from the distance: a hit at 2.5 on a cast of 10 gives 0.25. An
        // unlimited cast reports 0, as a share of kUnlimitedRay would mean nothing to the caller.
        hit.fraction = unlimited ? 0 : (length > 0 ? hit.distance / length : 0);
        hit.rigidbody = hit.collider->rigidbody_;
        hit.object = &hit.collider->object();
    }
}

void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                              std::vector<RaycastHit2D>& out) {
    CollectHits(origin, direction, distance, layerMask, false, out);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    CollectHits(origin, direction, distance, layerMask, false, out);
    return out;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    CollectHits(origin, direction, distance, layerMask, true, hitScratch_);
    // A miss gives a default hit, whose null collider makes it test false.
    return hitScratch_.empty() ? RaycastHit2D{} : hitScratch_[0];
}

// Orders colliders by their object's z, lowest first, then by id, and removes repeats. Each
// position is read once into depthScratch_ so the comparisons need not ask the object again.
void PhysicsWorld::SortByDepth(std::vector<Collider*>& list) const {
    auto& entries = const_cast<std::vector<DepthEntry>&>(depthScratch_);
    entries.clear();
    for (Collider* c : list) entries.push_back({c->object().position().z, c->id_, c});
    std::sort(entries.begin(), entries.end(),
              [](const DepthEntry& a, const DepthEntry& b) { return a.z != b.z ? a.z < b.z : a.id < b.id; });
    list.clear();
    for (auto& e : entries)
        if (list.empty() || list.back() != e.collider) list.push_back(e.collider);
}

void PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask, std::vector<Collider*>& out) {
    out.clear();
    SyncTransforms();
    fixtureScratch_.clear();
    FixtureCollector collect(fixtureScratch_);
    b2AABB box;
    box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
    box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
    box2d_->QueryAABB(&collect, box);
    for (b2Fixture* f : fixtureScratch_) {
        Collider* c = ColliderOf(f);
        if (c && QueryAccepts(*c, layerMask) && f->TestPoint(B2(point))) out.push_back(c);
    }
    SortByDepth(out);
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapPointAll(point, layerMask, out);
    return out;
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    OverlapPointAll(point, layerMask, colliderScratch_);
    // The front of the depth order is the collider with the lowest z.
    return colliderScratch_.empty() ? nullptr : colliderScratch_[0];
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    SyncTransforms();
    b2CircleShape circle;
    circle.m_p = B2(center);
    // A negative radius is treated as 0. The centre is already in world space, so the circle is
    // tested with an identity transform.
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform identity;
    identity.SetIdentity();
    fixtureScratch_.clear();
    FixtureCollector collect(fixtureScratch_);
    b2AABB box;
    box.lowerBound = {center.x - circle.m_radius, center.y - circle.m_radius};
    box.upperBound = {center.x + circle.m_radius, center.y + circle.m_radius};
    box2d_->QueryAABB(&collect, box);
    for (b2Fixture* f : fixtureScratch_) {
        Collider* c = ColliderOf(f);
        if (c && QueryAccepts(*c, layerMask) &&
            b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            out.push_back(c);
    }
    SortByDepth(out);
    return out;
}

// --- counts ----------------------------------------------------------------------------------

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ && rb->body_->IsEnabled() && rb->body_->IsAwake()) ++n;
    return n;
}

int PhysicsWorld::touchingPairCount() const {
    return contacts_->touchingCount();
}

}  // namespace engine
