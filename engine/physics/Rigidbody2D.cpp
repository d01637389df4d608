/*
 * Keeps one Box2D body in line with a component's public fields and its object's transform, and
 * passes forces, velocities and moves on to it. The body is made on first need by EnsureBody; from
 * then on applied_ and syncedPose_ record what Box2D was last given, so the sync methods send only
 * differences. Impulses and velocities reach the body at once, while forces and move targets are
 * stored and the PhysicsWorld is told, to be carried out through ApplyPendingForces, BeginMove and
 * EndMove. Changes that upset the mass raise massDirty_, which UpdateMass settles. Angles are
 * degrees on the component's side and radians on Box2D's.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/ObjectWorld.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

b2BodyType ToB2(Rigidbody2D::BodyType t) {
    switch (t) {
        case Rigidbody2D::BodyType::KINEMATIC:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::STATIC:
            return b2_staticBody;
        case Rigidbody2D::BodyType::DYNAMIC:
            break;
    }
    return b2_dynamicBody;
}

// Positive when b points counter-clockwise from a: (1, 0) with (0, 1) gives 1.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

// Looked up once and kept. Code that runs after EnsureBody has returned a body may use physics_
// directly, since creating the body went through here.
PhysicsWorld* Rigidbody2D::physics() {
    if (!physics_) physics_ = &service<PhysicsWorld>();
    return physics_;
}

bool Rigidbody2D::WantsEnabled() const {
    return simulated && !removed_ && isActiveAndEnabled();
}

// --- lifecycle -------------------------------------------------------------------------------

b2Body* Rigidbody2D::EnsureBody() {
    // Removal is final: later calls get null, which is why the public methods test the result
    // before touching body_.
    if (removed_) return nullptr;
    if (body_) return body_;
    b2BodyDef def;
    def.type = ToB2(bodyType);
    Vec3 p = object().position();
    def.position = {p.x, p.y};
    def.angle = object().rotation() * math::Deg2Rad;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.gravityScale = gravityScale;
    def.fixedRotation = freezeRotation;
    def.allowSleep = sleepMode != SleepMode::NEVER_SLEEP;
    def.awake = sleepMode != SleepMode::START_ASLEEP;
    // A body may be made while its object is inactive; it then starts disabled and SyncSettings
    // enables it later.
    def.enabled = WantsEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics()->box2d().CreateBody(&def);
    // Filled by position, so the order must match the fields of Applied; two swapped bools or
    // floats would still compile.
    applied_ = {bodyType, def.enabled, useAutoMass, freezeRotation, def.allowSleep,
                mass,     linearDrag,  angularDrag, gravityScale};
    syncedPose_ = object().poseVersion();
    // The new body has no fixtures yet, so its mass must be worked out after colliders attach.
    massDirty_ = true;
    physics_->AddBody(*this);
    return body_;
}

void Rigidbody2D::OnEnable() {
    if (removed_) return;
    EnsureBody();
    // Matters when the body already existed: EnsureBody then returns it untouched, still disabled
    // and with old settings.
    SyncSettings();
    // Colliders below may have belonged to a body further up, or been static, until now.
    std::vector<Collider*> below;
    object().GetComponentsInChildren(below, true);
    for (Collider* c : below) c->needsResolve_ = true;
    physics_->MarkDirty();
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    body_->SetEnabled(false);
    // Recorded so that the next SyncSettings sees a difference and enables the body again at the
    // object's current pose.
    applied_.enabled = false;
}

void Rigidbody2D::RemoveFromPhysics() {
    if (removed_) return;
    // Set before anything is taken apart, and even without a body, so that nothing can create one
    // from here on.
    removed_ = true;
    if (!body_) return;
    // A copy, so the loop does not depend on colliders_ staying unchanged while its members
    // detach.
    std::vector<Collider*> attached = colliders_;
    for (Collider* c : attached) c->DetachForResolve();
    physics_->RemoveBody(*this);
    // Box2D takes the joints on this body with it (the destruction listener tells them).
    physics_->box2d().DestroyBody(body_);
    body_ = nullptr;
    physics_->MarkDirty();
}

// --- sync with the component -----------------------------------------------------------------

void Rigidbody2D::SyncSettings() {
    if (!body_) return;
    if (bodyType != applied_.type) {
        applied_.type = bodyType;
        body_->SetType(ToB2(bodyType));
        // Box2D recomputes the mass from the fixtures on a type change, which drops the mass and
        // centre set by UpdateMass.
        massDirty_ = true;
    }
    if (linearDrag != applied_.linearDrag) body_->SetLinearDamping(applied_.linearDrag = linearDrag);
    if (angularDrag != applied_.angularDrag) body_->SetAngularDamping(applied_.angularDrag = angularDrag);
    if (gravityScale != applied_.gravityScale) body_->SetGravityScale(applied_.gravityScale = gravityScale);
    if (freezeRotation != applied_.freezeRotation) {
        applied_.freezeRotation = freezeRotation;
        body_->SetFixedRotation(freezeRotation);  // Box2D recomputes the mass here
        massDirty_ = true;
    }
    bool sleepingAllowed = sleepMode != SleepMode::NEVER_SLEEP;
    if (sleepingAllowed != applied_.sleepingAllowed)
        body_->SetSleepingAllowed(applied_.sleepingAllowed = sleepingAllowed);
    if (mass != applied_.mass || useAutoMass != applied_.autoMass) {
        applied_.mass = mass;
        applied_.autoMass = useAutoMass;
        massDirty_ = true;
    }
    bool enabled = WantsEnabled();
    if (enabled != applied_.enabled) {
        applied_.enabled = enabled;
        if (enabled) {
            // Whatever the transform did meanwhile is where the body starts again.
            Vec3 p = object().position();
            // Placed before enabling, so the fixtures enter the broad-phase at the new pose and
            // not at the one the body was disabled in.
            body_->SetTransform({p.x, p.y}, object().rotation() * math::Deg2Rad);
            syncedPose_ = object().poseVersion();
        }
        body_->SetEnabled(enabled);
    }
}

void Rigidbody2D::SyncPose() {
    if (!body_ || !applied_.enabled) return;
    uint64_t version = object().poseVersion();
    if (version == syncedPose_) return;
    // Noted before comparing, so a change that leaves x, y and angle alone costs one check only.
    syncedPose_ = version;
    Vec3 p = object().position();
    float a = object().rotation() * math::Deg2Rad;
    const b2Vec2& bp = body_->GetPosition();
    // Grows with the coordinates because float precision shrinks: 1e-5 near the origin, 0.005 at x
    // = 500. Smaller differences count as rounding and leave the body's own pose in place.
    float tolerance = 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(p.x), std::fabs(p.y)));
    if (std::fabs(bp.x - p.x) > tolerance || std::fabs(bp.y - p.y) > tolerance ||
        std::fabs(body_->GetAngle() - a) > 1e-5f) {
        body_->SetTransform({p.x, p.y}, a);
        // A sleeping body is not simulated, so one moved into mid-air would hang there.
        if (bodyType != BodyType::STATIC) body_->SetAwake(true);
    }
}

// Needs a body. An object without a parent takes the pose as its local one, compared exactly;
// under a parent the world pose passes through the parent's transform, so tiny rounding
// differences are ignored. Both ways keep z, and skip writes that would change nothing.
void Rigidbody2D::WritePose() {
    const b2Vec2& p = body_->GetPosition();
    float degrees = body_->GetAngle() * math::Rad2Deg;
    Object& o = object();
    if (!o.parent()) {
        Vec3 lp = o.localPosition();
        if (lp.x != p.x || lp.y != p.y) o.SetLocalPosition({p.x, p.y, lp.z});
        if (o.localRotation() != degrees) o.SetLocalRotation(degrees);
        return;
    }
    Vec3 wp = o.position();
    if (std::fabs(wp.x - p.x) > 1e-6f || std::fabs(wp.y - p.y) > 1e-6f) o.SetPosition({p.x, p.y, wp.z});
    if (std::fabs(o.rotation() - degrees) > 1e-6f) o.SetRotation(degrees);
}

void Rigidbody2D::UpdateMass() {
    massDirty_ = false;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures' densities, so an earlier override is not scaled a second
    // time.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float fromShapes = md.mass;
    // Box2D reports inertia about the body's origin; this shifts it to the centre of mass. With
    // mass 2, centre (1, 0) and I = 3, it leaves 3 - 2 * 1 = 1.
    float centroidInertia = md.I - md.mass * b2Dot(md.center, md.center);
    // The floor keeps a zero or negative mass field from reaching Box2D.
    float m = useAutoMass ? fromShapes : std::fmax(mass, 1e-4f);
    md.mass = m;
    if (hasCustomCenter_) md.center = B2(customCenter_);
    // Inertia scales with mass for the same shape: raising the mass from 2 to 4 turns 1 into 2.
    // Without shape mass it is 0, which avoids dividing by zero.
    float inertiaAtCenter = fromShapes > 0 ? centroidInertia * (m / fromShapes) : 0;
    // Back to the body's origin, as SetMassData expects: 2 + 4 * 1 = 6 in the same example.
    md.I = inertiaAtCenter + m * b2Dot(md.center, md.center);
    body_->SetMassData(&md);
}

// --- settings --------------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(BodyType type) {
    bodyType = type;
    SyncSettings();
    // Without a body this just clears the flag; EnsureBody raises it again.
    if (massDirty_) UpdateMass();
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated = on;
    SyncSettings();
}

void Rigidbody2D::SetMass(float m) {
    mass = m;
    SyncSettings();
    if (massDirty_) UpdateMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    useAutoMass = on;
    SyncSettings();
    if (massDirty_) UpdateMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag = drag;
    SyncSettings();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag = drag;
    SyncSettings();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    SyncSettings();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    freezeRotation = on;
    SyncSettings();
    if (massDirty_) UpdateMass();
}

// --- state -----------------------------------------------------------------------------------

// A body out of the simulation is wherever its object is.
Vec2 Rigidbody2D::position() const {
    return body_ && applied_.enabled ? V(body_->GetPosition()) : object().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ && applied_.enabled ? body_->GetAngle() * math::Rad2Deg : object().rotation();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? V(body_->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (EnsureBody()) body_->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * math::Rad2Deg : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (EnsureBody()) body_->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B2(worldPoint))) : Vec2{};
}

// Lets the const getters refresh a stale mass. MarkMassDirty does not mark the world dirty, so
// SyncIfDirty may do nothing and a mass still flagged afterwards asks for a full sync.
void Rigidbody2D::SyncMassNow() const {
    auto* self = const_cast<Rigidbody2D*>(this);
    self->physics()->SyncIfDirty();
    if (massDirty_) self->physics()->SyncTransforms();
}

float Rigidbody2D::GetMass() const {
    // With no body there are no attached fixtures to weigh, so automatic mass reads 0.
    if (!body_) return useAutoMass ? 0 : mass;
    SyncMassNow();
    return body_->GetType() == b2_dynamicBody ? body_->GetMass() : 0;
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    SyncMassNow();
    b2MassData md;
    body_->GetMassData(&md);
    return md.I - md.mass * b2Dot(md.center, md.center);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!body_) return position();
    SyncMassNow();
    return V(body_->GetWorldCenter());
}

Vec2 Rigidbody2D::centerOfMass() const {
    if (!body_) return {};
    SyncMassNow();
    return V(body_->GetLocalCenter());
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
    hasCustomCenter_ = true;
    customCenter_ = local;
    massDirty_ = true;
    if (body_) UpdateMass();
}

void Rigidbody2D::ResetCenterOfMass() {
    hasCustomCenter_ = false;
    massDirty_ = true;
    // UpdateMass starts from the fixtures, so with the flag cleared their own centre returns.
    if (body_) UpdateMass();
}

// --- forces ----------------------------------------------------------------------------------

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!EnsureBody()) return;
    if (mode == ForceMode2D::IMPULSE) {
        physics_->SyncIfDirty();  // the impulse must meet the body's real mass
        body_->ApplyLinearImpulseToCenter(B2(force), true);
        return;
    }
    // Forces add up until they are applied, so several calls before a step combine.
    pendingForce_ += force;
    physics_->NoteForces(*this);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!EnsureBody()) return;
    // Needed in both modes, since the lever arm below is measured from the current centre of mass.
    physics_->SyncIfDirty();
    if (mode == ForceMode2D::IMPULSE) {
        body_->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
        return;
    }
    pendingForce_ += force;
    // A force off the centre equals the same force at the centre plus this torque: (0, 3) applied
    // 2 units to the right gives 6. The arm is fixed at the time of the call.
    pendingTorque_ += Cross(worldPoint - V(body_->GetWorldCenter()), force);
    physics_->NoteForces(*this);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!EnsureBody()) return;
    float radians = torque * math::Deg2Rad;
    if (mode == ForceMode2D::IMPULSE) {
        physics_->SyncIfDirty();
        body_->ApplyAngularImpulse(radians, true);
        return;
    }
    pendingTorque_ += radians;
    physics_->NoteForces(*this);
}

void Rigidbody2D::ApplyPendingForces() {
    if (!body_) return;
    // Zero sums are skipped because applying them would still wake the body: (3, 0) and (-3, 0)
    // cancel and let it sleep on. The sums are not cleared here, so a second call applies them
    // again.
    if (pendingForce_.x != 0 || pendingForce_.y != 0) body_->ApplyForceToCenter(B2(pendingForce_), true);
    if (pendingTorque_ != 0) body_->ApplyTorque(pendingTorque_, true);
}

// --- moves -----------------------------------------------------------------------------------

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    if (!EnsureBody()) return;
    hasMoveTarget_ = true;
    moveTarget_ = worldPosition;
    physics_->NoteMove(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!EnsureBody()) return;
    hasRotationTarget_ = true;
    rotationTarget_ = degrees;
    physics_->NoteMove(*this);
}

void Rigidbody2D::BeginMove(float dt) {
    moving_ = body_ && body_->IsEnabled() && body_->GetType() != b2_staticBody && dt > 0;
    if (!moving_) return;
    savedVelocity_ = V(body_->GetLinearVelocity());
    savedAngularVelocity_ = body_->GetAngularVelocity();
    // The velocity that covers the distance in dt: from x = 1 to x = 3 in 0.02 s is 100 units per
    // second. BeginMove has already ruled out dt of 0.
    if (hasMoveTarget_) body_->SetLinearVelocity(B2((moveTarget_ - V(body_->GetPosition())) / dt));
    if (hasRotationTarget_)
        body_->SetAngularVelocity((rotationTarget_ * math::Deg2Rad - body_->GetAngle()) / dt);
    // A target equal to the current pose gives zero velocity, which does not wake a body by
    // itself.
    body_->SetAwake(true);
}

void Rigidbody2D::EndMove() {
    if (moving_) {
        // A kinematic body lands exactly on target even where Box2D capped the speed.
        if (body_->GetType() == b2_kinematicBody) {
            // An axis of the move without a target keeps what the step produced. Dynamic bodies
            // skip this block and stay where collisions left them.
            b2Vec2 p = hasMoveTarget_ ? B2(moveTarget_) : body_->GetPosition();
            float a = hasRotationTarget_ ? rotationTarget_ * math::Deg2Rad : body_->GetAngle();
            if (p != body_->GetPosition() || a != body_->GetAngle()) body_->SetTransform(p, a);
        }
        // The velocity used to get there is dropped, so the body does not coast on after the move.
        body_->SetLinearVelocity(B2(savedVelocity_));
        body_->SetAngularVelocity(savedAngularVelocity_);
    }
    // Cleared even when BeginMove declined, so a target set on a disabled body is not carried into
    // a later step.
    moving_ = hasMoveTarget_ = hasRotationTarget_ = inMoveList_ = false;
}

// --- sleep -----------------------------------------------------------------------------------

void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities when a body is put to sleep.
    if (EnsureBody()) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (EnsureBody()) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    // Before the body exists, this answers with the state EnsureBody would create it in.
    return body_ ? !body_->IsAwake() : sleepMode == SleepMode::START_ASLEEP;
}

}  // namespace engine
