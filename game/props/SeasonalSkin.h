// Dresses a prop's skeleton for the world's season when it starts: the skin named after the
// season ("spring", "summer", "fall", "winter") when the skeleton has one.
#pragma once

#include "engine/core/Component.h"
#include "game/world/WorldSeason.h"

namespace game {

class SeasonalSkin : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace game
