// The one conversion from a screen point (pixels, as touches arrive) to a world point, for every
// component that reads touches: through the main camera, else a camera on the component's own
// object, else the point unchanged (a scene without a camera draws the world in pixels).
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Component;
}

namespace game {

engine::Vec2 ScreenToWorld(const engine::Component& from, engine::Vec2 screen);

}  // namespace game
