#include "engine/render/SpriteBinding.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace engine {

SpriteBinding::SpriteBinding() = default;
SpriteBinding::~SpriteBinding() = default;

const Sprite* SpriteBinding::Get(RenderSystem& system, const std::string& path, float pixelsPerUnit, bool wait) {
    if (path.empty()) return nullptr;
    if (!exact_ || pixelsPerUnit != pixelsPerUnit_ || path != path_) {
        bool exact = true;
        std::shared_ptr<const Sprite> got = system.RequestSprite(path, pixelsPerUnit, exact);
        if (!got && wait) {
            got = system.LoadSprite(path, pixelsPerUnit);
            exact = true;
        }
        if (got != sprite_) {
            sprite_ = std::move(got);
            texture_ = {};
        }
        exact_ = exact && sprite_;
        path_ = path;
        pixelsPerUnit_ = pixelsPerUnit;
    }
    return sprite_.get();
}

TextureId SpriteBinding::Texture(RenderSystem& system, RenderDevice& device) {
    if (!sprite_) return {};
    if (!texture_ || textureEpoch_ != system.textureEpoch()) {
        texture_ = system.sprites().Upload(*sprite_, device);
        textureEpoch_ = system.textureEpoch();
    }
    return texture_;
}

const Sprite* SpriteBinding::Current(const std::string& path) const {
    return sprite_ && path == path_ ? sprite_.get() : nullptr;
}

float StepUp(float value) {
    if (!(value > 0) || !std::isfinite(value)) return 1;
    // Rounded up to the next quarter octave, so a picture is never drawn much larger than its
    // pixels; a value within a hair (1e-3 of a quarter step) above a step keeps that step. Read off
    // the float's exponent and mantissa rather than with log2/exp2: every sprite asks every frame.
    static constexpr float kSteps[4] = {1.0f, 1.18920712f, 1.41421356f, 1.68179283f};
    static constexpr float kHair = 1.00017330f;  // 2^(1e-3 / 4)
    int exponent = 0;
    float mantissa = std::frexp(value, &exponent) * 2.0f;  // in [1, 2)
    --exponent;
    // A mantissa past the last step, such as 1.9, keeps this 2, the next octave. For 3 the
    // mantissa is 1.5 and the exponent 1, so step 1.68 gives 3.36.
    float step = 2.0f;
    for (float s : kSteps)
        if (mantissa <= s * kHair) {
            step = s;
            break;
        }
    return std::ldexp(step, exponent);
}

float SteppedDensity(float base, float factor) {
    // Written as a negation so that NaN also gives base.
    if (!(factor > 1.0f) || !std::isfinite(factor)) return base;
    return base * std::fmin(StepUp(factor), 8.0f);
}

float ShownDensity(float base, const Affine2& m, Vec2 shown, Vec2 natural) {
    // The longer matrix column is the stronger stretch of the two axes, so uneven scaling is
    // served at its most enlarged side.
    float factor = std::sqrt(std::max(m.m00 * m.m00 + m.m10 * m.m10, m.m01 * m.m01 + m.m11 * m.m11));
    if (natural.x > 0 && natural.y > 0)
        factor *= std::max(std::fabs(shown.x) / natural.x, std::fabs(shown.y) / natural.y);
    return SteppedDensity(base, factor);
}

float FillingDensity(const Affine2& m, Vec2 shown, Vec2 natural) {
    float scale = std::sqrt(std::max(m.m00 * m.m00 + m.m10 * m.m10, m.m01 * m.m01 + m.m11 * m.m11));
    if (!(natural.x > 0 && natural.y > 0)) return 1;
    return StepUp(scale * std::max(std::fabs(shown.x) / natural.x, std::fabs(shown.y) / natural.y));
}

}  // namespace engine
