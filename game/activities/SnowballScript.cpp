/*
 * Turns touches into spin, and the movement that follows into growth. Raw touches set the body's
 * angular velocity through Steer and a tap adds a torque impulse; Update then reads how far the
 * ball has moved sideways and derives its scale from the total distance. LateUpdate places the
 * joints and the head's trigger on the outline of the collider. The flags isRollingAllowed and
 * isDraggingOtherBody hold back both kinds of input, while growth goes on whatever moves the ball.
 */
#include "game/activities/SnowballScript.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/ScreenToWorld.h"
#include "game/util/TimeUtil.h"

namespace game {

void SnowballScript::OnStart() {
    lastPositionX = object().position().x;
    const engine::Vec3 s = object().localScale();
    initialScale = {s.x, s.y};
    body_ = GetComponent<engine::Rigidbody2D>();
    sprite_ = GetComponent<engine::SpriteRenderer>();
    collider_ = GetComponent<engine::Collider>();
    // The ball hears every drag of the snowman's parts, so dragging an arm or the head onto it
    // never spins it as a swipe would.
    for (const char* tag : {"SnowmanHead", "SnowmanArm"})
        for (engine::Object* part : world().FindAllWithTag(tag))
            if (auto* drag = part->GetComponent<DraggableRigidBody>()) drag->SetListener(this);
}

void SnowballScript::Update() {
    const float x = object().position().x;
    // Steps are summed without their sign, so rolling back and forth grows the ball as much as
    // rolling one way.
    distanceTraveled += std::fabs(x - lastPositionX);
    lastPositionX = x;

    // The factor applies to the starting scale, not the current one, so growth is linear and does
    // not compound. From a scale of 0.5, 100 units give 0.5 * 2 = 1 and 300 units give 0.5 * 4 =
    // 2, where the cap holds.
    const float grown = distanceTraveled / GROWTH_DISTANCE + 1;
    const engine::Vec3 s = object().localScale();
    const float sx = std::min(initialScale.x * grown, MAX_SCALE);
    const float sy = std::min(initialScale.y * grown, MAX_SCALE);
    if (sx != s.x || sy != s.y) object().SetLocalScale({sx, sy, s.z});
    // Leaving ROLLING_BASE here is what keeps the sound to a single play, since the scale stays at
    // the cap in later updates.
    if (sx >= MAX_SCALE && state == State::ROLLING_BASE) {
        state = State::ROLLING_COMPLETE;
        state = State::DONE;
        if (auto* sound = snowballRolledSound.get()) sound->Play();
    }

    auto* body = body_.get();
    if (!body) return;
    // The growing collider must not shift the centre the ball rolls about.
    body->SetCenterOfMass({0, 0});
    // Rolling either way makes the noise.
    auto* rolling = rollingSound.get();
    if (rolling && std::fabs(body->angularVelocity()) > ROLLING_SOUND_SPEED && !rolling->IsPlaying())
        rolling->Play();
}

void SnowballScript::LateUpdate() {
    auto* collider = collider_.get();
    if (!collider) return;
    const engine::Bounds b = collider->bounds();
    const engine::Vec3 ball = object().position();
    const float extentX = b.size.x * 0.5f, extentY = b.size.y * 0.5f;

    engine::Vec3 headPoint{ball.x, b.center.y + extentY, 0};
    if (auto* joint = headJoint.get()) {
        headPoint.z = joint->object().position().z;
        joint->object().SetPosition(headPoint);
    }
    if (auto* trigger = headInsertTrigger.get())
        trigger->object().SetPosition(headPoint + engine::Vec3{0, trigger->bounds().size.y * 0.5f, 0});

    // The 45-degree point of the outline, pulled inward so the arms sink into the snow.
    const float d = extentX * 0.70710677f - 1.5f;
    // For a collider 10 units wide, d is 5 * 0.7071 - 1.5, about 2.04, so the right arm sits that
    // far to the right of and above the ball's position.
    if (auto* joint = rightArmJoint.get()) joint->object().SetPosition({ball.x + d, ball.y + d, 0});
    if (auto* joint = leftArmJoint.get()) joint->object().SetPosition({ball.x - d, ball.y + d, 0});
}

void SnowballScript::OnRawTouchBegan(int touchId, engine::Vec2 position) {
    // The latest finger down steers.
    trackingTouchId = touchId;
    initialWorldPos = ScreenToWorld(*this, position);
}

void SnowballScript::Steer(int touchId, engine::Vec2 screen) {
    // Once the tracked finger lifts, the id is -1 and nothing steers until a new touch begins;
    // another finger still down does not take over.
    if (touchId != trackingTouchId || !isRollingAllowed || isDraggingOtherBody) return;
    auto* body = body_.get();
    if (!body) return;
    // The spin follows the finger's offset from where it went down: right rolls right.
    const engine::Vec2 d = ScreenToWorld(*this, screen) - initialWorldPos;
    // A finger 30 units to the right of its start gives -300 degrees per second; from 72 units on,
    // either way, the clamp holds the spin at 720.
    body->SetAngularVelocity(std::clamp(d.x * SWIPE_SPIN_PER_UNIT, -MAX_SWIPE_SPIN, MAX_SWIPE_SPIN));
}

void SnowballScript::OnRawTouchEnded(int touchId, engine::Vec2) {
    if (touchId == trackingTouchId) trackingTouchId = -1;
}

void SnowballScript::OnRawTouchCanceled(int touchId) {
    if (touchId == trackingTouchId) trackingTouchId = -1;
}

void SnowballScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || !isRollingAllowed || isDraggingOtherBody) return;
    if (auto* body = body_.get()) body->AddTorque(TAP_TORQUE, engine::ForceMode2D::IMPULSE);
    auto* joint = headJoint.get();
    // The torque is already applied at this point, so these conditions hold back only the sound,
    // which needs a body on the head joint and the cooldown to be over.
    if (wheeSoundCooldown || !joint || !joint->connectedBody) return;
    if (auto* sound = wheeSound.get()) sound->Play();
    wheeSoundCooldown = true;
    TimeUtil::AfterSeconds(*this, WHEE_COOLDOWN_SECONDS, [this] { wheeSoundCooldown = false; });
}

}  // namespace game
