// Reads a wander area: the drawn bounds of an object's renderer (walking and flying areas).
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Object;
}

namespace game {

class WanderArea {
public:
    WanderArea() = delete;
    // False when the object has no renderer to measure.
    static bool DrawnBounds(const engine::Object& area, engine::Bounds& out);
};

}  // namespace game
