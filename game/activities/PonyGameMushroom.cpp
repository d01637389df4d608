/*
 * Answers a tap with up to three reactions, a bounce, a sound and a rising note; one that lacks
 * its component, clips or template is left out without stopping the others. OnCreate makes the
 * audio source that later taps reuse.
 */
#include "game/activities/PonyGameMushroom.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/characters/FloatingMoodIndicator.h"

namespace game {

void PonyGameMushroom::OnCreate() {
    audio_ = object().AddComponent<engine::AudioSource>();
}

void PonyGameMushroom::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) skeleton->SetAnimation(1, "reaction_bounce", false);
    if (!tapSounds.empty() && audio_) {
        const int last = static_cast<int>(tapSounds.size()) - 1;
        const int i = last == 0 ? 0 : world().random().RangeInt(0, last - 1);
        audio_->clip = tapSounds[static_cast<size_t>(i)];
        audio_->Play();
    }
    if (!floatingMoodTemplate.valid()) return;
    const engine::Vec2 at = object().position().xy() + engine::Vec2{0, kNoteHeight};
    // The template may yield no object, or one without a FloatingMoodIndicator; then no note is
    // started.
    engine::Object* o = world().Instantiate(floatingMoodTemplate, engine::Vec3{at.x, at.y, 0});
    if (auto* note = o ? o->GetComponent<FloatingMoodIndicator>() : nullptr)
        note->AppearWithSpriteType(tapSprites[static_cast<size_t>(world().random().RangeInt(0, 2))], at);
}

}  // namespace game
