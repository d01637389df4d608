// Told the world time once per frame by WorldTime (found by a scene search, not registration).
#pragma once

#include "game/world/Clock.h"

namespace game {

class ITimeObserver {
public:
    virtual ~ITimeObserver() = default;
    virtual void OnTimeUpdated(Clock clock) = 0;
};

}  // namespace game
