// Marks the snowman building game's object in the winter scene; the snowman's own parts play it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SnowmanBuildingGame : public engine::Component {};

}  // namespace game
