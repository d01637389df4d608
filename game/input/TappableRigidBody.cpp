/*
 * A tap sets a fixed upward velocity and a random spin on the body, then plays a clip from a
 * source built at start on a child object. Without a clip that source stays unset, and taps move
 * the body silently.
 */
#include "game/input/TappableRigidBody.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"

namespace game {

void TappableRigidBody::OnCreate() {
    rigidbody = GetComponent<engine::Rigidbody2D>();
}

void TappableRigidBody::OnStart() {
    if (tappedAudioClip.empty()) {
        world().log().Error("No tapping audio specified for TappableRigidBody");
        return;
    }
    engine::Object* child = world().CreateObject("TappedAudio", &object());
    auto* source = child->AddComponent<engine::AudioSource>();
    source->clip = tappedAudioClip;
    source->playOnAwake = false;
    audioSource = source;
}

void TappableRigidBody::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    if (engine::Rigidbody2D* body = rigidbody.get()) {
        // The velocity is set, not added, so quick taps do not stack into higher jumps.
        body->SetVelocity({0, JUMP_SPEED});
        body->SetAngularVelocity(world().random().Range(-MAX_SPIN, MAX_SPIN));
    }
    if (auto* source = audioSource.get()) source->Play();
}

}  // namespace game
