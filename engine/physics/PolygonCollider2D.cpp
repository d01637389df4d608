/*
 * Rebuilds the polygon's outline in the frame's space, adding the offset to each point before the
 * frame is applied.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::MakeShape(const ShapeFrame& frame, ColliderShape& out) const {
    out.kind = ColliderShape::Kind::POLYGON;
    out.points.clear();
    for (Vec2 p : points) out.points.push_back(frame.Apply(p + offset));
    out.center = frame.Apply(offset);
}

}  // namespace engine
