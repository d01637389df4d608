// Splits a polygon outline into convex pieces of a few corners each, as Box2D's polygon shapes
// must be: ear clipping into triangles, then merging neighbours while they stay convex.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::convex {

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(const std::vector<Vec2>& points);
bool IsConvex(const std::vector<Vec2>& ccwPoints);

// Appends convex counter-clockwise pieces of at most maxCorners corners. Near-duplicate and
// collinear corners are dropped first; an outline with no area gives no pieces. A
// self-crossing outline falls back to its convex hull.
void Decompose(const std::vector<Vec2>& outline, int maxCorners, std::vector<std::vector<Vec2>>& pieces);

// Counter-clockwise hull of the points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

}  // namespace engine::convex
