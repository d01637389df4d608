#include "engine/render/SpriteRenderer.h"

#include "engine/core/Object.h"

namespace engine {

Vec2 SpriteRenderer::drawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    return naturalSize();
}

Bounds SpriteRenderer::bounds() const {
    Vec2 s = drawSize();
    Vec2 mn{-pivot.x * s.x, -pivot.y * s.y};
    return TransformedRectBounds(object(), mn, mn + s);
}

Bounds TransformedRectBounds(const Object& o, Vec2 localMin, Vec2 localMax) {
    Vec3 corners[4] = {o.TransformPoint({localMin.x, localMin.y, 0}), o.TransformPoint({localMax.x, localMin.y, 0}),
                       o.TransformPoint({localMin.x, localMax.y, 0}), o.TransformPoint({localMax.x, localMax.y, 0})};
    Vec3 mn = corners[0], mx = corners[0];
    for (auto& c : corners) {
        mn = {std::fmin(mn.x, c.x), std::fmin(mn.y, c.y), o.position().z};
        mx = {std::fmax(mx.x, c.x), std::fmax(mx.y, c.y), o.position().z};
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

}  // namespace engine
