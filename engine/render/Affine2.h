// 2D affine transforms: object space to world, and the camera's world to pixels.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// x' = m00 x + m01 y + tx,  y' = m10 x + m11 y + ty. Rotations are counter-clockwise in degrees in a
// y-up space (the world); a y-down view (pixels) flips them on screen as a camera should.
struct Affine2 {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }

    // (a * b).Apply(p) == a.Apply(b.Apply(p)).
    constexpr Affine2 operator*(const Affine2& b) const {
        return {m00 * b.m00 + m01 * b.m10, m00 * b.m01 + m01 * b.m11,    m10 * b.m00 + m11 * b.m10,
                m10 * b.m01 + m11 * b.m11, m00 * b.tx + m01 * b.ty + tx, m10 * b.tx + m11 * b.ty + ty};
    }

    constexpr float Determinant() const { return m00 * m11 - m01 * m10; }

    // The identity when the transform is singular (a zero scale), so callers never see NaNs.
    Affine2 Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {};
        float inv = 1.0f / det;
        Affine2 r{m11 * inv, -m01 * inv, -m10 * inv, m00 * inv, 0, 0};
        r.tx = -(r.m00 * tx + r.m01 * ty);
        r.ty = -(r.m10 * tx + r.m11 * ty);
        return r;
    }

    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotation(float degrees) {
        float r = degrees * math::Deg2Rad;
        float c = std::cos(r), s = std::sin(r);
        return {c, -s, s, c, 0, 0};
    }
    // Scale first, then rotate, then move: how an object's local transform reads.
    static Affine2 TRS(Vec2 position, float degrees, Vec2 scale) {
        return Translation(position) * Rotation(degrees) * Scaling(scale);
    }

    // An orthographic camera: `center` lands in the middle of a width x height pixel output and
    // `halfHeight` world units reach from there to the top edge. Pixels run y down.
    static Affine2 OrthoView(Vec2 center, float halfHeight, int width, int height) {
        float ppu = halfHeight > 0 ? height / (2.0f * halfHeight) : 1.0f;
        return {ppu, 0, 0, -ppu, width * 0.5f - center.x * ppu, height * 0.5f + center.y * ppu};
    }

    // Screen pixels from the bottom-left, y up (how canvases place things), to output pixels.
    static constexpr Affine2 ScreenView(int height) { return {1, 0, 0, -1, 0, static_cast<float>(height)}; }
};

}  // namespace engine
