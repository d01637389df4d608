// Marks the start region of the forest harvest in the scene; the game reads the region's tag.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ForestHarvestReturnToPositionTrigger : public engine::Component {};

}  // namespace game
