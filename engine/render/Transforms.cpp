/*
 * Builds an object's map to the world by walking up its parents, and boxes what that map places.
 * The rectangle overloads reduce to four mapped corners, which PointBounds() encloses in a flat
 * box at one z.
 */
#include "engine/render/Transforms.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

namespace {

Affine2 LocalTransform(const Object& o) {
    Vec3 p = o.localPosition(), s = o.localScale();
    float r = o.localRotation();
    // Most objects are not rotated: skip the sine and cosine.
    if (r == 0) return {s.x, 0, 0, s.y, p.x, p.y};
    return Affine2::TRS(p.xy(), r, s.xy());
}

// The world z of the object's origin, as TransformPoint gives it, without the rotations.
float WorldZ(const Object& o) {
    float z = 0;
    // Starting from the origin, an object at z 1 under a parent with z scale 2 and position 3 goes
    // 0, 1, 5.
    for (const Object* p = &o; p; p = p->parent()) z = z * p->localScale().z + p->localPosition().z;
    return z;
}

}  // namespace

Affine2 ObjectToWorld(const Object& o) {
    Affine2 m = LocalTransform(o);
    // Each parent multiplies from the left because its transform applies after the child's.
    for (const Object* p = o.parent(); p; p = p->parent()) m = LocalTransform(*p) * m;
    return m;
}

Bounds TransformedRectBounds(const Affine2& m, Vec2 localMin, Vec2 localMax, float z) {
    // All four corners are needed: under rotation, the two given ones may no longer be the
    // extremes.
    Vec2 corners[4] = {m.Apply(localMin), m.Apply({localMax.x, localMin.y}),
                       m.Apply({localMin.x, localMax.y}), m.Apply(localMax)};
    return PointBounds(corners, 4, z, corners[0]);
}

Bounds TransformedRectBounds(const Object& o, Vec2 localMin, Vec2 localMax) {
    return TransformedRectBounds(ObjectToWorld(o), localMin, localMax, WorldZ(o));
}

Bounds PointBounds(const Vec2* points, size_t count, float z, Vec2 fallback) {
    Vec2 mn = fallback, mx = fallback;
    // With at least one point the fallback must not count, or it would stretch the box.
    if (count > 0) mn = mx = points[0];
    for (size_t i = 1; i < count; ++i) {
        mn = {std::min(mn.x, points[i].x), std::min(mn.y, points[i].y)};
        mx = {std::max(mx.x, points[i].x), std::max(mx.y, points[i].y)};
    }
    Bounds b;
    b.SetMinMax({mn.x, mn.y, z}, {mx.x, mx.y, z});
    return b;
}

}  // namespace engine
