/*
 * Writes the points, shifted by the offset and mapped through the frame, as an edge shape.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::MakeShape(const ShapeFrame& frame, ColliderShape& out) const {
    out.kind = ColliderShape::Kind::EDGES;
    out.points.clear();
    for (Vec2 p : points) out.points.push_back(frame.Apply(p + offset));
    out.center = frame.Apply(offset);
}

}  // namespace engine
