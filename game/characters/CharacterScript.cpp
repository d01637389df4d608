/*
 * Spawns a menu and a bubble under the character once, then turns its feeding state into a mood
 * each frame and sends the bubble an icon when that mood changes. OnStart fills the refs, and
 * Update reads the bubble's; a template that yields no object leaves its ref empty, which Update
 * tolerates.
 */
#include "game/characters/CharacterScript.h"

#include "engine/world/World.h"
#include "game/characters/FeedingBehavior.h"
#include "game/characters/IMovingBehavior.h"
#include "game/characters/MoodIndicatorScript.h"

namespace game {

void CharacterScript::OnStart() {
    if (engine::Object* menu = world().Instantiate(menuTemplate, &object())) {
        menu->SetLocalPosition({0, 0, 0});
        menuCreator = engine::Ref<engine::Object>(menu);
    }
    if (engine::Object* bubble = world().Instantiate(bubbleTemplate, &object())) {
        bubble->SetLocalPosition({0, kBubbleHeight, 0});
        moodIndicator = engine::Ref<engine::Object>(bubble);
    }
    if (auto* mover = GetComponent<IMovingBehavior>()) mover->EnableWandering(true);
}

// LOVE and TIRED never come from here, and a character without a FeedingBehavior stays at NONE.
CharacterScript::CharacterMood CharacterScript::GetCharacterMood() const {
    if (auto* feeding = GetComponent<FeedingBehavior>()) {
        if (feeding->currentFeedState == FeedingBehavior::FeedState::THIRSTY) return CharacterMood::THIRSTY;
        if (feeding->currentFeedState == FeedingBehavior::FeedState::HUNGRY) return CharacterMood::HUNGRY;
    }
    return CharacterMood::NONE;
}

Mood::SpriteType CharacterScript::SpriteFor(CharacterMood mood) {
    switch (mood) {
        case CharacterMood::LOVE: return Mood::SpriteType::LOVE;
        case CharacterMood::THIRSTY: return Mood::SpriteType::WATER_DROP;
        case CharacterMood::HUNGRY: return Mood::SpriteType::HUNGRY;
        case CharacterMood::NONE:
        case CharacterMood::TIRED: break;
    }
    return Mood::SpriteType::NONE;
}

void CharacterScript::Update() {
    const CharacterMood mood = GetCharacterMood();
    if (mood == oldMood) return;
    // Stored before the bubble is looked up, so a change that finds no bubble is not tried again.
    // A return to NONE is a change too and sends the bubble SpriteType::NONE.
    oldMood = mood;
    if (engine::Object* bubble = moodIndicator.get())
        if (auto* script = bubble->GetComponent<MoodIndicatorScript>()) script->SetSprite(SpriteFor(mood), kMoodSeconds);
}

void CharacterScript::OnTouchUp(bool) {
    world().log().Debug("Touched character!");
}

}  // namespace game
