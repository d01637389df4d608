// A musical mushroom along the pony's way: a tap bounces it, plays one of its notes and lets a
// floating music note rise above it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Template.h"
#include "game/characters/Mood.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
}

namespace game {

class PonyGameMushroom : public engine::Component, public ITouchable {
public:
    // The note rises from this far above the mushroom's position.
    static constexpr float kNoteHeight = 4;

    // Scene data.
    engine::Template floatingMoodTemplate;
    std::vector<std::string> tapSounds;
    std::array<Mood::SpriteType, 3> tapSprites{Mood::SpriteType::MUSIC_01, Mood::SpriteType::MUSIC_02,
                                               Mood::SpriteType::MUSIC_03};

    void OnCreate() override;
    void OnTouchUp(bool countsAsTap) override;

private:
    engine::AudioSource* audio_ = nullptr;
};

}  // namespace game
