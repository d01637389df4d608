/*
 * Describes the box as a four-cornered polygon in the frame the caller passes in.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::MakeShape(const ShapeFrame& frame, ColliderShape& out) const {
    Vec2 h = size * 0.5f;
    out.kind = ColliderShape::Kind::POLYGON;
    out.points.clear();
    // Corners run counter-clockwise from the lower left; a mirroring frame reverses that order.
    out.points.push_back(frame.Apply(offset + Vec2{-h.x, -h.y}));
    out.points.push_back(frame.Apply(offset + Vec2{h.x, -h.y}));
    out.points.push_back(frame.Apply(offset + Vec2{h.x, h.y}));
    out.points.push_back(frame.Apply(offset + Vec2{-h.x, h.y}));
    out.center = frame.Apply(offset);
}

}  // namespace engine
