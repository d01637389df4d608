// A plain scene character: at start it gets a mood bubble above its head and a radial menu,
// starts wandering if it can move, and its bubble follows its hunger and thirst.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/characters/Mood.h"
#include "game/input/ITouchable.h"

namespace game {

class CharacterScript : public engine::Component, public ITouchable {
public:
    enum class CharacterMood : int32_t { NONE = 0, LOVE = 1, THIRSTY = 2, HUNGRY = 3, TIRED = 4 };
    static constexpr float kMoodSeconds = 5;
    static constexpr float kBubbleHeight = 3;

    engine::Template menuTemplate;
    engine::Template bubbleTemplate;
    engine::Ref<engine::Object> menuCreator;
    engine::Ref<engine::Object> moodIndicator;
    CharacterMood oldMood = CharacterMood::NONE;

    CharacterMood GetCharacterMood() const;
    static Mood::SpriteType SpriteFor(CharacterMood mood);

    void OnStart() override;
    void Update() override;
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
