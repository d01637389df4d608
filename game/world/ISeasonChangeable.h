// Told the progress of each season transition, frame by frame (found when a transition starts).
#pragma once

#include "game/world/WorldSeason.h"

namespace game {

class ISeasonChangeable {
public:
    virtual ~ISeasonChangeable() = default;
    // progress rises from just above 0 to just above 1. It may arrive before the implementer's
    // own start (a scene can set its season while it is being created).
    virtual void OnSeasonTransitioningProgress(Season fromSeason, Season toSeason, float progress) = 0;
};

}  // namespace game
