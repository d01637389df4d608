// The triangles a MeshRenderer on the same object draws, in the object's local space. Code may
// rewrite them every frame (a water surface does); nothing is cached from one frame to the next.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::vector<Vec3> vertices;  // local space; z is ignored
    // Per vertex, optional: missing entries are white and uv {0, 0}. uv runs over the texture from
    // its bottom-left (0, 0) to its top-right (1, 1).
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<int> triangles;  // three vertex indices per triangle

    void Clear() {
        vertices.clear();
        colors.clear();
        uv.clear();
        triangles.clear();
    }
};

}  // namespace engine
