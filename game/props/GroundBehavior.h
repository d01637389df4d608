// The ground sprite of an activity scene, tinted in the colour of the season and cross-faded
// through season transitions.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/world/ISeasonChangeable.h"

namespace game {

class GroundBehavior : public engine::Component, public ISeasonChangeable {
public:
    float adjustColorFactor = 1;  // multiplies red, green and blue of every season colour
    float alpha = 1;              // alpha of every season colour
    // The tint of each season, by Season value; built at creation.
    std::array<engine::Color, 4> groundColors{};

    engine::Color AdjustedColor(engine::Color color) const;
    engine::Color GroundColor(Season season) const;

    void OnCreate() override;
    void OnStart() override;
    void OnSeasonTransitioningProgress(Season fromSeason, Season toSeason, float progress) override;

private:
    void SetColor(engine::Color color);
};

}  // namespace game
