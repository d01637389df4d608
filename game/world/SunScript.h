// The sun: its arc runs from sunrise (05:30) to sunset (20:00).
#pragma once

#include "game/world/SkyBodyScript.h"

namespace game {

class SunScript : public SkyBodyScript {
public:
    SunScript() : SkyBodyScript(kSun) {}
};

}  // namespace game
