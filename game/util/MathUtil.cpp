#include "game/util/MathUtil.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/core/Object.h"

namespace game {

namespace {
engine::Vec2 LerpClamped(engine::Vec2 a, engine::Vec2 b, float t) {
    return engine::Vec2::Lerp(a, b, engine::math::Clamp01(t));
}
}  // namespace

engine::Vec2 MathUtil::Bezier(float t, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    return LerpClamped(LerpClamped(a, b, t), LerpClamped(b, c, t), t);
}

engine::Vec2 MathUtil::MultiBezier(float t, const std::vector<engine::Vec2>& points) {
    const size_t n = points.size();
    if (n < 3) throw std::invalid_argument("Bezier curve requires at least 3 points");
    if (n == 3) return Bezier(t, points[0], points[1], points[2]);
    if (n % 3 != 0) throw std::invalid_argument("Bezier curve point count must be a multiple of 3.");
    if (t >= 1) return points.back();
    const size_t segments = n / 3;
    const float f = static_cast<float>(segments) * t;
    // A negative t stays in the first segment (where Bezier clamps it to its start).
    const float whole = std::trunc(f);
    size_t i = whole <= 0 ? 0 : static_cast<size_t>(whole);
    if (i >= segments) i = segments - 1;  // k * t may round up to k just below t = 1
    return Bezier(f - whole, points[3 * i], points[3 * i + 1], points[3 * i + 2]);
}

void MathUtil::ScaleAround(engine::Object& target, engine::Vec3 pivot, engine::Vec3 newScale) {
    const engine::Vec3 offset = target.localPosition() - pivot;
    const float ratio = newScale.x / target.localScale().x;
    target.SetLocalScale(newScale);
    target.SetLocalPosition(pivot + offset * ratio);
}

int MathUtil::Mod(int x, int m) {
    if (m == 0) return 0;  // no remainder exists; a crash would be worse
    // 64 bits: INT_MIN % -1 and the sum below must not overflow.
    const int64_t mm = m;
    return static_cast<int>(((static_cast<int64_t>(x) % mm) + mm) % mm);
}

}  // namespace game
