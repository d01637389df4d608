// Draws a polyline through its points, its width and colour running from the start values at the
// first point to the end values at the last (by distance along the line).
#pragma once

#include <vector>

#include "engine/core/TweenTargets.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer, public IAlphaTarget {
public:
    std::vector<Vec3> positions;  // z is ignored
    // World points, or points in the object's space that move with it. Widths are world units
    // either way.
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor, endColor;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    void SetPosition(int i, Vec3 p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
    }
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }

    // Alpha of both ends together (the start's is read).
    float GetAlpha() const override { return startColor.a; }
    void SetAlpha(float a) override {
        startColor.a = a;
        endColor.a = a;
    }

    Bounds bounds() const override;
    void Draw(RenderDevice& device) override;

private:
    void WorldPoints(std::vector<Vec2>& out) const;
    mutable std::vector<Vec2> points_;
};

}  // namespace engine
