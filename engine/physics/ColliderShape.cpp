/*
 * Turns a transform chain into a 2D affine frame and answers box, inside and nearest-point
 * questions about a shape. OfObject folds the parents' frames into one object-to-world frame, and
 * Relative re-expresses such a frame in a body's local space. The ColliderShape tests transform
 * nothing, so a query point has to be in the same space as the shape's center and points.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

namespace {
Vec2 Rotate(Vec2 v, float c, float s) {
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    // Two equal points make a segment of length zero, and the division below would then be by
    // zero.
    if (len2 <= 0) return a;
    float t = math::Clamp01(Vec2::Dot(p - a, ab) / len2);
    return a + ab * t;
}
}  // namespace

float ShapeFrame::RadiusScale() const {
    return std::fmax(ex.Length(), ey.Length());
}

// The inner origin is a position and takes the whole outer frame; the inner axes are directions
// and skip the outer origin. With an outer origin (5,0) and scale 2, an inner origin (1,0) lands
// on (7,0) and an inner ex (1,0) becomes (2,0).
ShapeFrame ShapeFrame::Compose(const ShapeFrame& inner) const {
    return {Apply(inner.origin), ex * inner.ex.x + ey * inner.ex.y, ex * inner.ey.x + ey * inner.ey.y};
}

ShapeFrame ShapeFrame::Relative(Vec2 bodyPosition, float bodyAngleRadians) const {
    float c = std::cos(-bodyAngleRadians), s = std::sin(-bodyAngleRadians);
    return {Rotate(origin - bodyPosition, c, s), Rotate(ex, c, s), Rotate(ey, c, s)};
}

bool ShapeFrame::NearlyEquals(const ShapeFrame& o, float tolerance) const {
    auto near = [tolerance](Vec2 a, Vec2 b) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    };
    return near(origin, o.origin) && near(ex, o.ex) && near(ey, o.ey);
}

ShapeFrame ShapeFrame::OfObject(const Object& o) {
    float r = o.localRotation() * math::Deg2Rad, c = std::cos(r), s = std::sin(r);
    Vec3 p = o.localPosition(), sc = o.localScale();
    ShapeFrame local{{p.x, p.y}, {c * sc.x, s * sc.x}, {-s * sc.y, c * sc.y}};
    return o.parent() ? OfObject(*o.parent()).Compose(local) : local;
}

Bounds ColliderShape::bounds() const {
    Bounds b;
    switch (kind) {
        case Kind::NONE:
            b.center = {center.x, center.y, 0};
            break;
        case Kind::CIRCLE:
            b.center = {center.x, center.y, 0};
            b.size = {2 * radius, 2 * radius, 0};
            break;
        case Kind::POLYGON:
        case Kind::EDGES: {
            if (points.empty()) break;
            // Starts from a real point, since starting from zero would stretch the box to the
            // origin.
            Vec2 mn = points[0], mx = points[0];
            for (Vec2 q : points) {
                mn = {std::fmin(mn.x, q.x), std::fmin(mn.y, q.y)};
                mx = {std::fmax(mx.x, q.x), std::fmax(mx.y, q.y)};
            }
            b.SetMinMax({mn.x, mn.y, 0}, {mx.x, mx.y, 0});
            break;
        }
    }
    return b;
}

bool ColliderShape::Contains(Vec2 p) const {
    if (kind == Kind::CIRCLE) return (p - center).SqrLength() <= radius * radius;
    if (kind != Kind::POLYGON || points.size() < 3) return false;
    // Even-odd crossings, so concave outlines answer right too.
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[i], b = points[j];
        // An endpoint level with p counts as below, so a vertex shared by two edges is not counted
        // twice. The test also rules out horizontal edges, which keeps the division below away
        // from zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

Vec2 ColliderShape::ClosestPoint(Vec2 p) const {
    switch (kind) {
        case Kind::NONE:
            return center;
        case Kind::CIRCLE: {
            Vec2 d = p - center;
            float len = d.Length();
            // Returning here also covers p at the center, where the division by len would fail.
            if (len <= radius) return p;
            return center + d * (radius / len);
        }
        case Kind::POLYGON:
        case Kind::EDGES: {
            if (points.empty()) return center;
            if (Contains(p)) return p;
            bool closed = kind == Kind::POLYGON;
            Vec2 best = points[0];
            float bestD = (p - best).SqrLength();
            size_t n = points.size();
            // A polyline of n points has n - 1 segments; a polygon has one more, which the modulo
            // closes back to the first point. A single-point polyline runs no loop and returns
            // that point.
            size_t segments = closed ? n : n - 1;
            for (size_t i = 0; i < segments; ++i) {
                Vec2 q = ClosestOnSegment(p, points[i], points[(i + 1) % n]);
                float d = (p - q).SqrLength();
                if (d < bestD) {
                    bestD = d;
                    best = q;
                }
            }
            return best;
        }
    }
    return p;
}

}  // namespace engine
