/*
 * Filters touches down to one answered tap per frame, then plays the reaction and, if asked,
 * toggles the menu. The toggle also makes this component the menu's listener, so a later heart
 * press comes back through OnButtonPressed and reuses React with the LOVE icon.
 */
#include "game/characters/CharacterTapReaction.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/characters/CharacterMenuScript.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/characters/OneShotTrack.h"
#include "game/characters/SleepingBehavior.h"

namespace game {

void CharacterTapReaction::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    if (onlyWhileSleeping) {
        auto* sleeping = GetComponent<SleepingBehavior>();
        if (!sleeping || !sleeping->IsSleeping()) return;
    }
    const int64_t frame = world().time().frameCount();
    if (frame == lastTapFrame_) return;
    // Recorded only after the earlier checks pass, so a touch they reject does not use up the
    // frame for a valid one.
    lastTapFrame_ = frame;
    ++tapCount;
    React(mood);
    if (!toggleMenu) return;
    if (auto* menu = object().GetComponentInChildren<CharacterMenuScript>()) {
        // A listener that is already set is kept, and heart presses then go to that one.
        if (!menu->listener) menu->listener = engine::Ref<CharacterMenuScript::Listener>(this);
        menu->Toggle();
    }
}

void CharacterTapReaction::OnButtonPressed(CharacterMenuScript::Button button) {
    if (button != CharacterMenuScript::Button::HEART) return;
    React(Mood::SpriteType::LOVE);
    if (auto* menu = object().GetComponentInChildren<CharacterMenuScript>()) menu->HideAnimated();
}

void CharacterTapReaction::React(Mood::SpriteType icon) {
    if (!reactionAnimation.empty())
        if (auto* s = skeleton_.Get(*this)) OneShotTrack::Play(*this, *s, reactionTrack, reactionAnimation);
    engine::AudioSource* a = audioSource.get();
    // The fallbacks are looked up on each reaction and not stored, so the configured refs stay
    // empty.
    if (!a) a = GetComponent<engine::AudioSource>();
    if (a) a->Play();
    if (icon != Mood::SpriteType::NONE) {
        MoodIndicatorScript* bubble = moodIndicator.get();
        if (!bubble) bubble = object().GetComponentInChildren<MoodIndicatorScript>();
        if (bubble) bubble->SetSprite(icon, moodSeconds);
    }
}

}  // namespace game
