// What a forest animal does when a child taps it: a reaction animation, its sound, an icon in its
// bubble, and, for a character with a menu, the menu opening or closing. All of it starts in the
// frame of the tap.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/CharacterMenuScript.h"
#include "game/characters/Mood.h"
#include "game/input/ITouchable.h"
#include "game/util/RequiredSkeleton.h"

namespace engine {
class AudioSource;
}

namespace game {

class MoodIndicatorScript;

class CharacterTapReaction : public engine::Component, public ITouchable, public CharacterMenuScript::Listener {
public:
    std::string reactionAnimation;  // played once on reactionTrack; "" for none
    int reactionTrack = 2;
    engine::Ref<engine::AudioSource> audioSource;  // empty: the one on its object
    engine::Ref<MoodIndicatorScript> moodIndicator;  // empty: the bubble among its children
    Mood::SpriteType mood = Mood::SpriteType::NONE;
    float moodSeconds = 2;
    // Opens or closes the CharacterMenuScript among its children, and answers its heart with a
    // heart of its own.
    bool toggleMenu = false;
    // Answers only while its SleepingBehavior says it sleeps (a sleeping owl stirs in its sleep;
    // awake, its own behaviour answers).
    bool onlyWhileSleeping = false;
    int tapCount = 0;  // taps answered so far

    void OnTouchUp(bool countsAsTap) override;
    void OnButtonPressed(CharacterMenuScript::Button button) override;

private:
    void React(Mood::SpriteType icon);
    // A tap on the character and on its bubble (which passes it on) arrive in the same frame:
    // they are one tap.
    int64_t lastTapFrame_ = -1;
    RequiredSkeleton skeleton_;
};

}  // namespace game
