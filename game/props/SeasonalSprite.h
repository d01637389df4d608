// Shows the picture of the world's season on its sprite when it starts: scenes that keep the
// world's season dress their backdrops and ground with it. An empty path keeps the sprite as it is.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/world/WorldSeason.h"

namespace game {

class SeasonalSprite : public engine::Component {
public:
    std::string springSprite, summerSprite, fallSprite, winterSprite;

    const std::string& SpriteFor(Season season) const;
    void OnStart() override;
};

}  // namespace game
