#include "game/characters/CharacterTapReaction.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/characters/CharacterMenuScript.h"
#include "game/characters/MoodIndicatorScript.h"

namespace game {

void CharacterTapReaction::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    ++tapCount;
    if (!reactionAnimation.empty())
        if (auto* s = skeleton_.Get(*this)) s->SetAnimation(reactionTrack, reactionAnimation, false);
    if (auto* a = GetComponent<engine::AudioSource>()) {
        if (!sound.empty()) a->clip = sound;
        a->Play();
    }
    if (mood != Mood::SpriteType::NONE) {
        MoodIndicatorScript* bubble = moodIndicator.get();
        if (!bubble) bubble = object().GetComponentInChildren<MoodIndicatorScript>();
        if (bubble) bubble->SetSprite(mood, moodSeconds);
    }
    if (toggleMenu)
        if (auto* menu = object().GetComponentInChildren<CharacterMenuScript>()) menu->Toggle();
}

}  // namespace game
