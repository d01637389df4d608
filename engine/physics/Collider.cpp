/*
 * Keeps one collider's Box2D fixtures in step with its object, its fields and the body it belongs
 * to. Enabling only sets flags; SyncPhysics later picks the body, builds or updates the fixtures
 * and then passes on material changes. What Box2D was last given is remembered beside the live
 * fields, and comparing the two decides how little has to be redone. Shape queries such as bounds
 * and OverlapPoint are computed from the object's present pose instead, so they do not wait for a
 * sync, while GetContacts reads Box2D's own contact list.
 */
#include "engine/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectWorld.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Below these a shape would be degenerate for Box2D; such a collider waits until it grows.
constexpr float kMinRadius = 1e-4f;
// Edge segments this short or shorter get no fixture. UpdateInPlace and CreateFixtures must apply
// the same test, or their segment counts would differ.
constexpr float kMinEdge = b2_linearSlop;
// With Box2D's default slop of 0.005 this is 0.004 against its own 0.0025, so corners kept here
// are not welded again there, which could leave fewer than three.
constexpr float kWeld = 0.8f * b2_linearSlop;  // Box2D itself welds corners nearer than half a slop
// The area of a right triangle whose two short sides are one slop long.
constexpr float kMinArea = 0.5f * b2_linearSlop * b2_linearSlop;
// Slack for rounding: a child carried along by its body gets a slightly different relative frame
// each time, and must not be rebuilt for that.
constexpr float kFrameTolerance = 1e-4f;

// A convex piece Box2D accepts: corners welded, at least three, some area.
bool CleanPiece(const std::vector<Vec2>& in, b2Vec2* out, int& count) {
    count = 0;
    for (Vec2 p : in) {
        bool near = false;
        // Compares with every corner kept so far, not just the previous one, so a closing corner
        // that repeats the first is dropped too.
        for (int k = 0; k < count && !near; ++k) near = (p - V(out[k])).SqrLength() < kWeld * kWeld;
        if (near) continue;
        if (count == b2_maxPolygonVertices) return false;
        out[count++] = B2(p);
    }
    if (count < 3) return false;
    // Shoelace sum, twice the signed area: a unit square gives 2, halved to 1 below. The absolute
    // value makes the winding irrelevant.
    float area2 = 0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& a = out[i];
        const b2Vec2& b = out[(i + 1) % count];
        area2 += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area2) * 0.5f >= kMinArea;
}

// The outline as convex pieces: one piece for a small convex outline (a box), else decomposed.
void Pieces(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    if (outline.size() >= 3 && outline.size() <= b2_maxPolygonVertices) {
        std::vector<Vec2> ccw = outline;
        // A negative area means clockwise, so the copy is turned counter-clockwise before the
        // convexity test.
        if (convex::SignedArea2(ccw) < 0) std::reverse(ccw.begin(), ccw.end());
        if (convex::IsConvex(ccw)) {
            pieces.push_back(std::move(ccw));
            return;
        }
    }
    convex::Decompose(outline, b2_maxPolygonVertices, pieces);
}
}  // namespace

Collider::~Collider() = default;

// Looked up on first use and kept, so later calls cost nothing.
PhysicsWorld* Collider::physics() {
    if (!physics_) physics_ = &service<PhysicsWorld>();
    return physics_;
}

// The id is handed out on the first request and then stays the same; 0 means none has been given
// yet.
uint32_t Collider::physicsId() const {
    if (!id_) {
        if (!physics_) physics_ = &object().objectWorld().service<PhysicsWorld>();
        id_ = physics_->NextColliderId();
    }
    return id_;
}

// --- lifecycle -------------------------------------------------------------------------------

void Collider::OnEnable() {
    // After RemoveFromPhysics a collider can't come back, and enabling twice adds it only once.
    if (removed_ || active_) return;
    physicsId();
    active_ = true;
    // No Box2D object is made here; these flags make the next SyncPhysics find the body and build
    // the fixtures.
    needsResolve_ = true;
    needsRebuild_ = true;
    physics()->AddCollider(*this);
}

void Collider::OnDisable() {
    if (!active_) return;
    active_ = false;
    Detach();
    needsResolve_ = true;
    physics()->RemoveCollider(*this);
}

// The final exit, unlike OnDisable: removed_ is never cleared here, so OnEnable and SyncPhysics do
// nothing afterwards.
void Collider::RemoveFromPhysics() {
    if (removed_) return;
    OnDisable();
    removed_ = true;
    if (physics_) physics_->ForgetCollider(*this);
}

// --- attachment ------------------------------------------------------------------------------

Rigidbody2D* Collider::FindBody() const {
    // The search starts at the collider's own object, so the nearest body wins. A removed one is
    // passed over and the search goes on upwards; a disabled one still counts.
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && !rb->removed()) return rb;
    return nullptr;
}

// Searches afresh instead of returning rigidbody_, which still names the old body between a
// re-parenting and the next sync.
Rigidbody2D* Collider::attachedRigidbody() const {
    return FindBody();
}

// At most one of the two is set. The result is null before the first sync and after Detach, so
// callers check it.
b2Body* Collider::CurrentBody() const {
    return rigidbody_ ? rigidbody_->body() : staticBody_;
}

// Expects Detach to have run: an earlier static body would be overwritten here and never
// destroyed.
void Collider::Attach(Rigidbody2D* rb) {
    rigidbody_ = rb;
    ownListeners_ = {};
    bodyListeners_ = {};
    if (rb) {
        rb->EnsureBody();
        rb->colliders_.push_back(this);
        rb->MarkMassDirty();
        return;
    }
    // Without a rigidbody the collider owns a static body at its object's pose, so the shape's
    // frame relative to it carries only scale.
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = object().position();
    def.position = {p.x, p.y};
    def.angle = object().rotation() * math::Deg2Rad;
    staticBody_ = physics()->box2d().CreateBody(&def);
}

void Collider::Detach() {
    // Must come first, since it reaches the body through CurrentBody, which needs the pointers
    // cleared below.
    DestroyFixtures();
    if (rigidbody_) {
        auto& list = rigidbody_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        rigidbody_->MarkMassDirty();
        rigidbody_ = nullptr;
    }
    if (staticBody_) {
        physics()->box2d().DestroyBody(staticBody_);
        staticBody_ = nullptr;
    }
    // The first build on the next body then counts as new and does not wake that body in Rebuild.
    everBuilt_ = false;
}

// Lets go of the body but stays active, so the next SyncPhysics searches for a body again.
void Collider::DetachForResolve() {
    Detach();
    needsResolve_ = true;
}

// --- sync ------------------------------------------------------------------------------------

ShapeFrame Collider::BodyFrame() const {
    // The object's frame as seen from the body: with the body at (3, 2), unrotated, and the
    // collider's object at (5, 2), the origin lands at (2, 0). Only position and rotation are
    // taken out, so scale stays in the shape.
    const Object& bodyObject = rigidbody_ ? rigidbody_->object() : object();
    Vec3 p = bodyObject.position();
    return ShapeFrame::OfObject(object()).Relative(p.xy(), bodyObject.rotation() * math::Deg2Rad);
}

void Collider::SyncPhysics() {
    if (!active_ || removed_) return;
    const uint64_t version = object().poseVersion();
    // The parent is checked too: the pose version of a re-parented object can come out the same.
    const bool poseChanged = version != checkedPose_ || object().parent() != checkedParent_;
    checkedParent_ = object().parent();
    if (needsResolve_ || poseChanged) {
        // A pose change may also be a new parent, and with it another body.
        Rigidbody2D* want = FindBody();
        // A move that leads to the same body keeps the fixtures and their contacts.
        if (needsResolve_ || want != rigidbody_) {
            Detach();
            Attach(want);
            needsResolve_ = false;
            needsRebuild_ = true;
        }
    }
    b2Body* body = CurrentBody();
    // Leaves before checkedPose_ is stored and with needsRebuild_ still set, so the next sync
    // tries again.
    if (!body) return;
    // Only the collider's own static body is moved here; the pose of a rigidbody's body is left
    // alone.
    if (!rigidbody_ && poseChanged) {
        Vec3 p = object().position();
        float a = object().rotation() * math::Deg2Rad;
        const b2Vec2& bp = body->GetPosition();
        // A change of scale alone, or a body Attach has just placed, needs no move and so wakes
        // nothing.
        if (bp.x != p.x || bp.y != p.y || body->GetAngle() != a) {
            // A solid shape wakes what it leaves and what it now meets; a trigger disturbs nothing.
            if (!applied_.trigger) physics()->WakeBodiesTouching(*body);
            body->SetTransform({p.x, p.y}, a);
            if (!applied_.trigger) physics()->WakeBodiesTouching(*body);
        }
    }
    // Field edits are compared exactly, while a pose change rebuilds only if the frame relative to
    // the body leaves the tolerance. Body and child moving together by 3 rebuild nothing; doubling
    // the scale does. The comparison is with the frame last built, so small drifts add up until
    // they count.
    const bool shapeChanged = needsRebuild_ || offset != applied_.offset || ShapeFieldsChanged();
    if (shapeChanged || poseChanged) {
        ShapeFrame frame = BodyFrame();
        if (shapeChanged || !frame.NearlyEquals(builtFrame_, kFrameTolerance)) Rebuild(frame);
    }
    // Stores the version read at the top, so a pose change made during this sync is seen by the
    // next.
    checkedPose_ = version;
    SyncMaterial();
}

void Collider::Rebuild(const ShapeFrame& frame) {
    MakeShape(frame, scratch_);
    const bool wasBuilt = everBuilt_;
    // Updating in place is tried first because destroying fixtures would also end their contacts.
    if (!UpdateInPlace(scratch_)) {
        DestroyFixtures();
        CreateFixtures(CurrentBody(), scratch_);
    }
    builtFrame_ = frame;
    KeepShapeFields();
    applied_.offset = offset;
    needsRebuild_ = false;
    // Set even when the shape was too small to give a fixture; the collider then waits for the
    // next change instead of trying at each sync.
    everBuilt_ = true;
    if (rigidbody_) {
        rigidbody_->MarkMassDirty();
        // A shape that changes under a resting body must be looked at again.
        if (wasBuilt && rigidbody_->body() && rigidbody_->isDynamic()) rigidbody_->body()->SetAwake(true);
    }
}

// Each false return comes before the first write to a fixture, so the caller can still replace the
// old set as a whole.
bool Collider::UpdateInPlace(const ColliderShape& shape) {
    if (fixtures_.empty()) return false;
    b2Body* body = CurrentBody();
    switch (shape.kind) {
        case ColliderShape::Kind::CIRCLE: {
            if (fixtures_.size() != 1 || fixtures_[0]->GetType() != b2Shape::e_circle ||
                shape.radius <= kMinRadius)
                return false;
            auto* s = static_cast<b2CircleShape*>(fixtures_[0]->GetShape());
            s->m_p = B2(shape.center);
            s->m_radius = shape.radius;
            break;
        }
        case ColliderShape::Kind::POLYGON: {
            if (fixtures_.size() != 1 || fixtures_[0]->GetType() != b2Shape::e_polygon) return false;
            auto& pieces = physics()->pieceScratch();
            Pieces(shape.points, pieces);
            b2Vec2 pts[b2_maxPolygonVertices];
            int n = 0;
            // An outline that needs several pieces is always created anew, even if the piece count
            // stays the same.
            if (pieces.size() != 1 || !CleanPiece(pieces[0], pts, n)) return false;
            static_cast<b2PolygonShape*>(fixtures_[0]->GetShape())->Set(pts, n);
            break;
        }
        case ColliderShape::Kind::EDGES: {
            // Counts the usable segments before touching one. Points (0,0), (1,0), (1,0), (2,0)
            // make three segments, the middle one of no length, so exactly two fixtures are
            // needed.
            size_t k = 0;
            for (size_t i = 0; i + 1 < shape.points.size(); ++i)
                if ((shape.points[i + 1] - shape.points[i]).Length() > kMinEdge) ++k;
            if (k != fixtures_.size()) return false;
            k = 0;
            for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
                if ((shape.points[i + 1] - shape.points[i]).Length() <= kMinEdge) continue;
                static_cast<b2EdgeShape*>(fixtures_[k++]->GetShape())
                    ->SetTwoSided(B2(shape.points[i]), B2(shape.points[i + 1]));
            }
            break;
        }
        case ColliderShape::Kind::NONE:
            return false;
    }
    // Moving the body onto its own pose refreshes the fixtures' boxes in the broad phase.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    return true;
}

void Collider::CreateFixtures(b2Body* body, const ColliderShape& shape) {
    if (!body) return;
    b2FixtureDef def;
    def.friction = friction;
    def.restitution = bounciness;
    def.density = density;
    def.isSensor = isTrigger;
    // The way back from a fixture to its collider, read by ColliderOf and the contact code below.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Records what the new fixtures were made with, so the SyncMaterial that follows a rebuild
    // finds nothing to change.
    applied_.trigger = isTrigger;
    applied_.friction = friction;
    applied_.bounciness = bounciness;
    applied_.density = density;
    applied_.layer = layer;
    switch (shape.kind) {
        case ColliderShape::Kind::CIRCLE: {
            if (shape.radius <= kMinRadius) break;
            b2CircleShape s;
            s.m_p = B2(shape.center);
            s.m_radius = shape.radius;
            // CreateFixture clones the shape, so a local one is enough here and in the cases
            // below.
            def.shape = &s;
            fixtures_.push_back(body->CreateFixture(&def));
            break;
        }
        case ColliderShape::Kind::POLYGON: {
            // This buffer belongs to the physics world and is refilled by each user, so the pieces
            // must not be kept past this loop.
            auto& pieces = physics()->pieceScratch();
            Pieces(shape.points, pieces);
            for (auto& piece : pieces) {
                b2Vec2 pts[b2_maxPolygonVertices];
                int n = 0;
                // A degenerate piece is skipped and the others still become fixtures.
                if (!CleanPiece(piece, pts, n)) continue;
                b2PolygonShape s;
                s.Set(pts, n);
                def.shape = &s;
                fixtures_.push_back(body->CreateFixture(&def));
            }
            break;
        }
        case ColliderShape::Kind::EDGES: {
            for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
                if ((shape.points[i + 1] - shape.points[i]).Length() <= kMinEdge) continue;
                b2EdgeShape s;
                s.SetTwoSided(B2(shape.points[i]), B2(shape.points[i + 1]));
                def.shape = &s;
                fixtures_.push_back(body->CreateFixture(&def));
            }
            break;
        }
        case ColliderShape::Kind::NONE:
            break;
    }
}

void Collider::DestroyFixtures() {
    if (fixtures_.empty()) return;
    b2Body* body = CurrentBody();
    // With no body left the pointers are just dropped, as Box2D destroys fixtures along with their
    // body.
    for (b2Fixture* f : fixtures_)
        if (body) body->DestroyFixture(f);
    fixtures_.clear();
}

void Collider::SyncMaterial() {
    // Nothing is recorded as applied here; CreateFixtures reads the current values when fixtures
    // are made.
    if (fixtures_.empty()) return;
    b2Body* body = CurrentBody();
    if (friction != applied_.friction || bounciness != applied_.bounciness) {
        applied_.friction = friction;
        applied_.bounciness = bounciness;
        for (b2Fixture* f : fixtures_) {
            f->SetFriction(friction);
            f->SetRestitution(bounciness);
        }
        // Live contacts mixed the old values when they began.
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            Collider* a = reinterpret_cast<Collider*>(e->contact->GetFixtureA()->GetUserData().pointer);
            Collider* b = reinterpret_cast<Collider*>(e->contact->GetFixtureB()->GetUserData().pointer);
            // The list holds the contacts of all colliders on this body, so others' contacts are
            // left alone.
            if (a == this || b == this) {
                // Mixes again from both fixtures: friction 0.4 against 0.9 gives the root of 0.36,
                // which is 0.6.
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
        }
    }
    if (density != applied_.density) {
        applied_.density = density;
        for (b2Fixture* f : fixtures_) f->SetDensity(density);
        // SetDensity alone leaves the body's mass as it was.
        if (rigidbody_) rigidbody_->MarkMassDirty();
    }
    if (isTrigger != applied_.trigger || layer != applied_.layer) {
        applied_.trigger = isTrigger;
        applied_.layer = layer;
        for (b2Fixture* f : fixtures_) {
            f->SetSensor(isTrigger);
            // Makes Box2D ask its contact filter again about existing pairs; the layer itself is
            // not written into the fixture.
            f->Refilter();
        }
    }
}

// --- geometry --------------------------------------------------------------------------------

void Collider::GetWorldShape(ColliderShape& out) const {
    // The same MakeShape as for the fixtures, but in the object's world frame instead of the
    // body's.
    MakeShape(ShapeFrame::OfObject(object()), out);
}

Bounds Collider::bounds() const {
    // scratch_ is shared with Rebuild and the other queries, so its content lasts only until the
    // next of these calls.
    GetWorldShape(scratch_);
    Bounds b = scratch_.bounds();
    // The shape is flat, so depth comes from the object.
    b.center.z = object().position().z;
    return b;
}

bool Collider::OverlapPoint(Vec2 point) const {
    if (!active_ || removed_) return false;
    // A collider whose body does not want to be enabled is not hit, although it is active itself.
    if (Rigidbody2D* rb = FindBody(); rb && !rb->WantsEnabled()) return false;
    GetWorldShape(scratch_);
    return scratch_.Contains(point);
}

Vec2 Collider::ClosestPoint(Vec2 point) const {
    GetWorldShape(scratch_);
    return scratch_.ClosestPoint(point);
}

// --- contacts --------------------------------------------------------------------------------

bool Collider::IsTouching(const Collider& other) const {
    // Without a physics world this collider was never added to one, so it touches nothing.
    if (!physics_) return false;
    return physics_->contacts().IsTouching(*this, other);
}

int Collider::GetContacts(ContactPoint2D* out, int maxCount) const {
    b2Body* body = CurrentBody();
    if (!body || maxCount <= 0) return 0;
    int count = 0;
    for (b2ContactEdge* e = body->GetContactList(); e && count < maxCount; e = e->next) {
        b2Contact& contact = *e->contact;
        // Box2D also lists pairs whose bounding boxes overlap while the shapes are still apart.
        if (!contact.IsTouching()) continue;
        auto* a = reinterpret_cast<Collider*>(contact.GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider*>(contact.GetFixtureB()->GetUserData().pointer);
        if (a != this && b != this) continue;
        Collider* other = a == this ? b : a;
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        // Box2D's normal runs from fixture A to B; ours points out of the other side.
        Vec2 normal = a == this ? -V(wm.normal) : V(wm.normal);
        // A contact has up to two points, and maxCount can cut one short: with room for 3 and two
        // contacts of 2 points, the second gives only its first.
        for (int i = 0; i < contact.GetManifold()->pointCount && count < maxCount; ++i) {
            ContactPoint2D& cp = out[count++];
            cp.point = V(wm.points[i]);
            cp.normal = normal;
            cp.separation = wm.separations[i];
            cp.collider = other;
            cp.ownCollider = const_cast<Collider*>(this);
            // The body the other collider was attached to at its last sync; null when it stands on
            // its own static body.
            cp.rigidbody = other ? other->rigidbody_ : nullptr;
        }
    }
    return count;
}

}  // namespace engine
