#include "game/activities/PonyGameMushroom.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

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
}

}  // namespace game
