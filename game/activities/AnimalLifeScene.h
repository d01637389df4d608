// Marks a scene object of an animal life scene; it changes nothing in the world.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AnimalLifeScene : public engine::Component {};

}  // namespace game
