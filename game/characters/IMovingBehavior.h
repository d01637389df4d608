// How a character moves, for code that sends it somewhere without knowing whether it walks or
// flies (the character, feeding).
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/characters/IMovingBehaviorState.h"

namespace game {

class IMovingBehavior {
public:
    // Called once: true when the point was reached, false when the move was stopped first.
    using Completion = std::function<void(bool arrived)>;

    virtual ~IMovingBehavior() = default;
    virtual void MoveTo(engine::Vec2 location, Completion completion) = 0;
    virtual void EnableWandering(bool enable) = 0;
    virtual IMovingBehaviorState GetMovingBehaviorState() const = 0;
};

}  // namespace game
