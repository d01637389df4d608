// One quad of a water band, between two neighbouring spring particles: its top corners follow them.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace game {

struct WaterSurfaceQuad {
    float width = 0, height = 0;
    // 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
    std::array<engine::Vec3, 4> vertices{};
    std::array<engine::Vec3, 4> normals{};
    std::array<engine::Vec3, 4> uv{};
    std::array<int, 6> triangles{0, 2, 1, 2, 3, 1};

    WaterSurfaceQuad() = default;
    WaterSurfaceQuad(float x, float y, float w, float h);

    // Heights of the top-left and top-right corners.
    void SetTop(float leftY, float rightY) {
        vertices[2].y = leftY;
        vertices[3].y = rightY;
    }
};

}  // namespace game
