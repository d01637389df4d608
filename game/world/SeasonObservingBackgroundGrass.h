// Background grass that shows the picture of the season current when it starts (and keeps it).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/world/WorldSeason.h"

namespace game {

class SeasonObservingBackgroundGrass : public engine::Component {
public:
    // "BackgroundGrass/BackgroundGrassWinter" and the like.
    static const std::string& SpritePathFor(Season season);

    void OnStart() override { ShowCurrentSeason(); }
    // Takes the picture of the season current now (the start does this once).
    void ShowCurrentSeason();
};

}  // namespace game
