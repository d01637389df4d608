// Implemented by components that react to swipes.
#pragma once

#include "engine/core/Math.h"

namespace game {

class IGestureListener {
public:
    virtual ~IGestureListener() = default;
    // startPosition: world point where the touch went down; direction: (+-1, 0) or (0, +-1).
    virtual void OnSwipe(engine::Vec2 startPosition, engine::Vec2 direction) = 0;
};

}  // namespace game
