/*
 * Describes a circle in the caller's frame; the radius loses its sign, so -0.5 acts as 0.5.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

void CircleCollider2D::MakeShape(const ShapeFrame& frame, ColliderShape& out) const {
    out.kind = ColliderShape::Kind::CIRCLE;
    out.points.clear();
    out.center = frame.Apply(offset);
    out.radius = std::fabs(radius) * frame.RadiusScale();
}

}  // namespace engine
