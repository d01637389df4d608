// What a forest animal does when a child taps it: a reaction animation, its sound, an icon in its
// bubble, and, for a character with a menu, the menu opening or closing. All of it starts in the
// frame of the tap.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/Mood.h"
#include "game/input/ITouchable.h"
#include "game/util/RequiredSkeleton.h"

namespace game {

class MoodIndicatorScript;

class CharacterTapReaction : public engine::Component, public ITouchable {
public:
    std::string reactionAnimation;  // played once on reactionTrack; "" for none
    int reactionTrack = 2;
    std::string sound;              // clip given to the object's audio source; "" keeps its own
    engine::Ref<MoodIndicatorScript> moodIndicator;  // empty: the bubble among its children
    Mood::SpriteType mood = Mood::SpriteType::NONE;
    float moodSeconds = 2;
    bool toggleMenu = false;  // opens or closes the CharacterMenuScript among its children
    int tapCount = 0;         // taps answered so far

    void OnTouchUp(bool countsAsTap) override;

private:
    RequiredSkeleton skeleton_;
};

}  // namespace game
