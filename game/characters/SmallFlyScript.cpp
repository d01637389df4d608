/*
 * Plays a small fly's sounds and carries out its end when eaten. Its sounds share the object's one
 * AudioSource, so each call overwrites the clip and volume left by the last, and without a source
 * the fly is silent but still reports to its listener.
 */
#include "game/characters/SmallFlyScript.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"

namespace game {

void SmallFlyScript::PlaySound(const std::string& clip, float volume) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->clip = clip;
    source->volume = volume;
    source->Play();
}

void SmallFlyScript::OnAppear() { PlaySound(shortBuzzSound, 1); }

void SmallFlyScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    auto* source = GetComponent<engine::AudioSource>();
    // Keeps the volume the source already has, for example 1 after OnAppear.
    PlaySound(tappedSound, source ? source->volume : 1);
    if (auto* l = listener.get()) l->OnTapped(*this);
}

void SmallFlyScript::OnEaten() {
    if (IsEaten) return;
    // Set before the listener is told, so a call back into OnEaten returns at the check above.
    IsEaten = true;
    PlaySound(eatenSound, 0.5f);
    engine::Vec3 s = object().localScale();
    engine::Tween::CancelAll(object());  // a drop or a growth still running would hold it up
    engine::Tween::Scale(object(), engine::Vec3{0, 0, s.z}, kEatenShrinkSeconds);
    if (auto* l = listener.get()) l->OnEaten(*this);
    world().Destroy(&object(), 1);
}

}  // namespace game
