/*
 * Takes an apple from hanging to loose to eaten. A touch frees it from the parent's joint and sets
 * LOOSE, the one state IsEdible accepts; CrunchOnce then counts the bites down, and the last sets
 * GONE, after which touches and bites do nothing. SetState also turns the collision that OnStart
 * switched off back on.
 */
#include "game/props/RedAppleScript.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/util/TimeUtil.h"

namespace game {

// The joint sits on the parent, so an apple without a parent has none and OnStart makes it LOOSE.
engine::Joint2D* RedAppleScript::HoldingJoint() const {
    engine::Object* parent = object().parent();
    return parent ? parent->GetComponent<engine::Joint2D>() : nullptr;
}

engine::Collider* RedAppleScript::GetEatableCollider() const { return GetComponent<engine::Collider>(); }

void RedAppleScript::OnStart() {
    Push(onTapForceDirection * START_FORCE);
    engine::Joint2D* joint = HoldingJoint();
    if (!joint || !joint->connectedBody) state = State::LOOSE;
    if (!mainCollider) mainCollider = GetComponent<engine::Collider>();
    engine::Collider* own = mainCollider.get();
    if (engine::Collider* ignored = ignoreColliderWhenJointed.get(); own && ignored)
        world().physics().IgnoreCollision(*own, *ignored);
}

void RedAppleScript::SetState(State s) {
    state = s;
    OnStateChanged();
}

void RedAppleScript::OnStateChanged() {
    engine::Collider* own = mainCollider.get();
    engine::Collider* ignored = ignoreColliderWhenJointed.get();
    if (own && ignored && state != State::JOINTED) world().physics().IgnoreCollision(*own, *ignored, false);
}

void RedAppleScript::OnTouchDown() {
    // An apple on its way out (shrinking after the last bite) is left alone.
    if (state == State::GONE || !unjointOnTouch) return;
    // Released on touch down, so that the push OnTouchUp gives a tap acts on a free apple.
    if (engine::Joint2D* joint = HoldingJoint()) joint->SetConnectedBody(nullptr);
    SetState(State::LOOSE);
}

void RedAppleScript::OnTouchUp(bool countsAsTap) {
    if (state == State::GONE) return;
    if (engine::AudioSource* sound = touchingSound.get()) sound->Play();
    // Normalizing keeps the total at TAP_FORCE: about 0.707 * 20000 = 14142 on each axis.
    if (countsAsTap) Push(engine::Vec2{1, 1}.Normalized() * TAP_FORCE);
    SetState(State::LOOSE);
}

void RedAppleScript::CrunchOnce(bool playSoundEffect) {
    if (state == State::GONE || crunchCoolDown) return;
    if (playSoundEffect)
        if (engine::AudioSource* sound = crunchSoundShort.get()) sound->Play();
    crunchCoolDown = true;
    // The branches use the count before this bite: 3 shows the first mark, 2 the second, and
    // anything else is the last bite.
    const int before = crunchesLeft;
    crunchesLeft -= 1;
    if (before == 3) {
        ShowSprite(spriteCrunch01);
    } else if (before == 2) {
        ShowSprite(spriteCrunch02);
    } else {
        state = State::GONE;
        engine::Tween::Scale(object(), engine::Vec2{0, 0}, SHRINK_SECONDS);
        if (engine::AudioSource* sound = eatingFinishedSound.get()) sound->Play();
        if (eatingFinishedAction) eatingFinishedAction(*this);
        // The 2-second delay outlasts the 0.3-second shrink, which an immediate destroy would cut
        // off.
        world().Destroy(&object(), DESTROY_DELAY);
    }
    TimeUtil::AfterSeconds(*this, CRUNCH_COOLDOWN_SECONDS, [this] { crunchCoolDown = false; });
}

void RedAppleScript::Push(engine::Vec2 force) {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->AddForce(force);
}

void RedAppleScript::ShowSprite(const std::string& sprite) {
    auto* renderer = GetComponentInChildren<engine::SpriteRenderer>();
    if (renderer && !sprite.empty()) renderer->sprite = sprite;
}

}  // namespace game
