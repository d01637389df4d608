// What a mover is doing: standing, moving to a point it was sent to, or wandering on its own.
#pragma once

#include <cstdint>

namespace game {

enum class IMovingBehaviorState : int32_t { STATIONARY = 0, MOVING_TOWARDS = 1, WANDERING = 2 };

}  // namespace game
