/*
 * Moves a star through hovering, falling, being dragged and being fixed in a slot. A timer, a tap
 * or the start of a drag makes it drop. While it is over a slot, SetReadyToAttach leaves a
 * callback here, and the end of the drag asks that callback whether the star may stay. HasDropped
 * and IsAttached keep the timer and the drag handlers from repeating a finished step.
 */
#include "game/activities/StarPropScript.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/characters/SineMovement.h"
#include "game/input/DraggableRigidBody.h"
#include "game/util/TimeUtil.h"

namespace game {

bool StarPropScript::IsDragged() const {
    auto* drag = GetComponent<DraggableRigidBody>();
    return drag && drag->IsDragged();
}

void StarPropScript::OnStart() {
    if (auto* drag = GetComponent<DraggableRigidBody>()) drag->SetListener(this);
    engine::Random& random = world().random();
    const float r = random.Range(0.8f, 1.2f);
    const engine::Vec3 s = object().localScale();
    // The x scale serves both axes, so the star ends up with equal x and y: an x of 0.5 and a
    // factor of 1.2 give 0.6. The result is the size the pop in DropFromTheSky returns to.
    originalScale = r * s.x;
    object().SetLocalScale({originalScale, originalScale, s.z});
    // The star may have been tapped or dragged before the delay ends, so the flag is tested when
    // the timer fires.
    TimeUtil::AfterSeconds(*this, random.Range(1.0f, 5.0f), [this] {
        if (!HasDropped) DropFromTheSky();
    });
}

void StarPropScript::PlayWithRandomPitch(engine::AudioSource* sound) {
    if (!sound) return;
    sound->pitch = world().random().Range(0.5f, 3.0f);
    sound->Play();
}

void StarPropScript::DropFromTheSky() {
    HasDropped = true;
    PlayWithRandomPitch(tapSound.get());
    if (auto* sine = GetComponent<SineMovement>()) sine->SetEnabled(false);
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (body) {
        body->AddForce({0, 100});
        body->AddTorque(150);
    }
    const float big = 1.2f * originalScale;
    engine::Ref<StarPropScript> self(this);
    // Grows to 1.2 times the size in 0.15 seconds and shrinks back in another 0.15; the Ref is
    // checked because the star may be gone in between.
    engine::Tween::Scale(object(), engine::Vec2{big, big}, 0.15f).OnComplete([self] {
        if (auto* star = self.get())
            engine::Tween::Scale(star->object(), engine::Vec2{star->originalScale, star->originalScale}, 0.15f);
    });
    if (body) body->SetGravityScale(1);
    PlayWithRandomPitch(fallSound.get());
}

void StarPropScript::Bounce() {
    PlayWithRandomPitch(tapSound.get());
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->AddForce({0, 200}, engine::ForceMode2D::IMPULSE);
        body->AddTorque(150, engine::ForceMode2D::IMPULSE);
    }
}

void StarPropScript::OnTouchUp(bool countsAsTap) {
    if (countsAsTap) DropFromTheSky();
}

void StarPropScript::SetReadyToAttach(engine::Object& to, std::function<bool()> listener) {
    attachTarget = &to;
    engine::Tween::RotateZ(object(), 0, 0.3f);
    attachedListener = std::move(listener);
}

void StarPropScript::OnDragBegin(DraggableRigidBody&) {
    // Still hanging it would only slide sideways under the finger: let it go at once.
    if (!HasDropped && !IsAttached) DropFromTheSky();
}

void StarPropScript::OnDragEnd(DraggableRigidBody& draggable) {
    // No callback means no slot is on offer, and the star is left to its physics. A refused offer
    // is kept, so a later release asks again unless it is cancelled first.
    if (IsAttached || !attachedListener) return;
    if (!attachedListener()) return;  // the slot holds a star already: this one simply falls
    attachedListener = nullptr;
    IsAttached = true;
    draggable.isDraggingEnabled = false;
    // Stopped and made static so that gravity and leftover spin do not work against the tweens
    // that carry the star into the slot.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetBodyType(engine::Rigidbody2D::BodyType::STATIC);
    }
    engine::Tween::RotateZ(object(), 0, 0.3f);
    if (engine::Object* slot = attachTarget.get()) engine::Tween::Move(object(), slot->position(), 0.3f);
}

// Shrinks the star to nothing but does not destroy the object.
void StarPropScript::DisappearWithExplosion() {
    if (auto* sound = disappearSound.get()) sound->Play();
    if (auto* effect = object().GetComponentInChildren<engine::ParticleSystem>()) effect->Play();
    engine::Tween::Scale(object(), engine::Vec2{0, 0}, 0.5f);
}

}  // namespace game
