/*
 * Resolves the line's points to world space, then measures them for bounds or hands them with a
 * style to the device. bounds() and Draw() share points_ as scratch storage, and each refills it
 * before use.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Transforms.h"

namespace engine {

void LineRenderer::WorldPoints(std::vector<Vec2>& out) const {
    out.resize(positions.size());
    if (useWorldSpace) {
        for (size_t i = 0; i < positions.size(); ++i) out[i] = positions[i].xy();
        return;
    }
    const Affine2 m = ObjectToWorld(object());
    for (size_t i = 0; i < positions.size(); ++i) out[i] = m.Apply(positions[i].xy());
}

Bounds LineRenderer::bounds() const {
    WorldPoints(points_);
    Vec2 origin = useWorldSpace ? Vec2{} : ObjectToWorld(object()).Apply({0, 0});
    Bounds b = PointBounds(points_.data(), points_.size(), object().position().z, origin);
    if (points_.empty()) return b;
    // The wider end pads the whole box, and fabs keeps a negative width from shrinking it.
    float half = 0.5f * std::max(std::fabs(startWidth), std::fabs(endWidth));
    b.size = b.size + Vec3{2 * half, 2 * half, 0};
    return b;
}

void LineRenderer::Draw(RenderDevice& device) {
    // Skipped only when both ends are invisible, since a line may fade to or from zero.
    if (positions.size() < 2 || (startColor.a <= 0 && endColor.a <= 0)) return;
    WorldPoints(points_);
    LineStyle style;
    style.startWidth = startWidth;
    style.endWidth = endWidth;
    style.startColor = startColor;
    style.endColor = endColor;
    style.loop = loop;
    device.DrawLine(points_, style);
}

}  // namespace engine
