// Turns a polyline with widths and colours into triangles (what the device draws lines with).
#pragma once

#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class LineBuilder {
public:
    // Replaces the contents of vertices and indices: two vertices per point, two triangles per
    // segment. Repeated points are skipped; fewer than two distinct points give nothing.
    // Joins are mitred, the mitre capped at twice the half width so sharp turns do not spike.
    // Keeps its working storage between calls, so a line drawn every frame allocates nothing.
    void Build(std::span<const Vec2> points, const LineStyle& style, std::vector<Vertex>& vertices,
               std::vector<int>& indices);

private:
    std::vector<float> along_;
    std::vector<Vec2> positions_;
};

}  // namespace engine
