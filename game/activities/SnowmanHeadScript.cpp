/*
 * Runs the head's side of joining and holds the snowball still during a drag. OnStart registers
 * for the drag events, which switch the ball's isRollingAllowed off and on; PrepareToAttach
 * straightens the head, hands it to the given listener and ends dragging.
 */
#include "game/activities/SnowmanHeadScript.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/activities/SnowballScript.h"
#include "game/input/DraggableRigidBody.h"

namespace game {

void SnowmanHeadScript::OnStart() {
    if (auto* drag = GetComponent<DraggableRigidBody>()) drag->SetListener(this);
}

void SnowmanHeadScript::PrepareToAttach(std::function<void(SnowmanHeadScript&)> listener) {
    attachedListener = std::move(listener);
    engine::Tween::RotateZ(object(), 0, 0.4f);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetAngularVelocity(0);
    if (auto* sound = prepareToAttachSound.get()) sound->Play();
    // Upright at once; the joint takes the head as it stands.
    engine::Tween::RotateZ(object(), 0, 0);
    // The member is emptied before the call, so code run by the listener cannot fire it a second
    // time. A moved-from function has no guaranteed state, hence the explicit null.
    if (auto fn = std::move(attachedListener)) {
        attachedListener = nullptr;
        fn(*this);
    }
    if (auto* sound = attachSound.get()) sound->Play();
    if (auto* drag = GetComponent<DraggableRigidBody>()) drag->isDraggingEnabled = false;
}

void SnowmanHeadScript::OnDragBegin(DraggableRigidBody&) {
    if (auto* ball = snowballScript.get()) ball->isRollingAllowed = false;
}

void SnowmanHeadScript::OnDragEnd(DraggableRigidBody&) {
    if (auto* ball = snowballScript.get()) ball->isRollingAllowed = true;
}

void SnowmanHeadScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    auto* sound = GetComponent<engine::AudioSource>();
    if (sound && !sound->IsPlaying()) sound->Play();
}

}  // namespace game
