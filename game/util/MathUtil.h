// Curve and modulo arithmetic, and scaling an object about a pivot.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Object;
}

namespace game {

class MathUtil {
public:
    MathUtil() = delete;

    // Quadratic Bezier from a to c with control point b; t is clamped to [0, 1].
    static engine::Vec2 Bezier(float t, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
    // Separate triples (point 3i, control 3i+1, point 3i+2), t in [0, 1] spread over them evenly.
    // Throws std::invalid_argument for fewer than 3 points or a count not a multiple of 3.
    static engine::Vec2 MultiBezier(float t, const std::vector<engine::Vec2>& points);
    // Sets the target's local scale to newScale, moving it so that pivot (in its parent's space)
    // stays put. Only the x ratio of the scales is used, for all axes.
    static void ScaleAround(engine::Object& target, engine::Vec3 pivot, engine::Vec3 newScale);
    // x modulo m with the sign of m: Mod(-1, 4) = 3. Mod(x, 0) is 0.
    static int Mod(int x, int m);
};

}  // namespace game
