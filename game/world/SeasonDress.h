// Dresses its object for the world's season: the season's picture on its sprite, the season's skin
// on its skeleton. It does so at start and again halfway through every season transition, while
// the overlay covers the view, so a scene whose season changes while it is open (the tree friend's)
// turns into the new season and not only the scenes opened after it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/world/ISeasonChangeable.h"
#include "game/world/WorldSeason.h"

namespace game {

class SeasonDress : public engine::Component, public ISeasonChangeable {
public:
    // Pictures per season; an empty one is the picture the sprite was built with.
    std::string springSprite, summerSprite, fallSprite, winterSprite;

    void OnStart() override;
    void Update() override;
    void OnSeasonTransitioningProgress(Season fromSeason, Season toSeason, float progress) override;

    // Shows the season now.
    void Dress(Season season);
    Season dressedSeason() const { return dressed_; }

private:
    bool DressSkeleton();

    std::string builtSprite_;
    bool skinPending_ = false;
    bool started_ = false;
    Season dressed_ = Season::SUMMER;
};

}  // namespace game
