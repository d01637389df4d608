// Collider outlines as plain geometry: the frame that carries a collider's own points into some
// space (world, or a body's), and the shape in that space with the point tests queries use.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;

// origin + ex * x + ey * y: position, rotation, scale and any skew of a transform chain.
struct ShapeFrame {
    Vec2 origin{0, 0}, ex{1, 0}, ey{0, 1};

    Vec2 Apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    // Circles keep round: their radius follows the larger axis scale.
    float RadiusScale() const;
    ShapeFrame Compose(const ShapeFrame& inner) const;
    // The same frame seen from a body at position and angle (world -> body-local).
    ShapeFrame Relative(Vec2 bodyPosition, float bodyAngleRadians) const;
    bool NearlyEquals(const ShapeFrame& o, float tolerance) const;

    // Object-local to world.
    static ShapeFrame OfObject(const Object& o);
};

struct ColliderShape {
    enum class Kind { NONE, CIRCLE, POLYGON, EDGES };
    Kind kind = Kind::NONE;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> points;  // POLYGON: the outline (may be concave); EDGES: the polyline

    // Axis-aligned box around the shape (z left at 0).
    Bounds bounds() const;
    // Inside the area; edges have none.
    bool Contains(Vec2 p) const;
    // p itself when inside, else the nearest point of the outline.
    Vec2 ClosestPoint(Vec2 p) const;
};

}  // namespace engine
