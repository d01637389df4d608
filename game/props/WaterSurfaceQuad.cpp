/*
 * Builds an upright rectangle from its bottom-left corner and size, with vertices, normals and uv
 * in the same corner order that the triangle indices refer to.
 */
#include "game/props/WaterSurfaceQuad.h"

namespace game {

WaterSurfaceQuad::WaterSurfaceQuad(float x, float y, float w, float h)
    : width(w),
      height(h),
      vertices{engine::Vec3{x, y, 0}, {x + w, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}},
      normals{engine::Vec3{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}},
      uv{engine::Vec3{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}} {}

}  // namespace game
