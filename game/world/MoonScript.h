// The moon: its arc runs through the night, from 20:30 to 05:00.
#pragma once

#include "game/world/SkyBodyScript.h"

namespace game {

class MoonScript : public SkyBodyScript {
public:
    MoonScript() : SkyBodyScript(kMoon) {}
};

}  // namespace game
