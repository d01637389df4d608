// Where objects put what they draw: an object's local space as one affine map to the world, and
// the world box of a local rectangle.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace engine {

class Object;

// The same map as Object::TransformPoint (scale, rotate, move, then the parent's), built once so a
// renderer can place many points with it. The z of the transform is dropped.
Affine2 ObjectToWorld(const Object& o);

// World box of the rectangle [localMin, localMax] placed by m; its z is z and its depth 0.
Bounds TransformedRectBounds(const Affine2& m, Vec2 localMin, Vec2 localMax, float z);
Bounds TransformedRectBounds(const Object& o, Vec2 localMin, Vec2 localMax);

// The box of a set of points (zero size at `fallback` when there are none).
Bounds PointBounds(const Vec2* points, size_t count, float z, Vec2 fallback);

}  // namespace engine
