// How well a watered thing is doing, from its health level.
#pragma once

#include <cstdint>

namespace game {

enum class WaterableObjectState : int32_t { DRY = 0, HALF_HEALTH = 1, FULL_HEALTH = 2 };

}  // namespace game
