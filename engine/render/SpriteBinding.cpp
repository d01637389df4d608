#include "engine/render/SpriteBinding.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace engine {

SpriteBinding::SpriteBinding() = default;
SpriteBinding::~SpriteBinding() = default;

const Sprite* SpriteBinding::Get(RenderSystem& system, const std::string& path, float pixelsPerUnit) {
    if (path.empty()) return nullptr;
    if (!sprite_ || pixelsPerUnit != pixelsPerUnit_ || path != path_) {
        sprite_ = system.LoadSprite(path, pixelsPerUnit);
        path_ = path;
        pixelsPerUnit_ = pixelsPerUnit;
        texture_ = {};
    }
    return sprite_.get();
}

TextureId SpriteBinding::Texture(RenderSystem& system, RenderDevice& device) {
    if (!sprite_) return {};
    if (!texture_ || textureEpoch_ != system.textureEpoch()) {
        texture_ = device.AcquireTexture(sprite_->textureKey, sprite_->image);
        textureEpoch_ = system.textureEpoch();
    }
    return texture_;
}

const Sprite* SpriteBinding::Current(const std::string& path) const {
    return sprite_ && path == path_ ? sprite_.get() : nullptr;
}

float StepUp(float value) {
    if (!(value > 0) || !std::isfinite(value)) return 1;
    // Rounded up, so a picture is never drawn much larger than its pixels.
    return std::exp2(std::ceil(std::log2(value) * 4.0f - 1e-3f) / 4.0f);
}

float SteppedDensity(float base, float factor) {
    if (!(factor > 1.0f) || !std::isfinite(factor)) return base;
    return base * std::fmin(StepUp(factor), 8.0f);
}

float ShownDensity(float base, const Affine2& m, Vec2 shown, Vec2 natural) {
    float factor = std::max(std::hypot(m.m00, m.m10), std::hypot(m.m01, m.m11));
    if (natural.x > 0 && natural.y > 0)
        factor *= std::max(std::fabs(shown.x) / natural.x, std::fabs(shown.y) / natural.y);
    return SteppedDensity(base, factor);
}

float FillingDensity(const Affine2& m, Vec2 shown, Vec2 natural) {
    float scale = std::max(std::hypot(m.m00, m.m10), std::hypot(m.m01, m.m11));
    if (!(natural.x > 0 && natural.y > 0)) return 1;
    return StepUp(scale * std::max(std::fabs(shown.x) / natural.x, std::fabs(shown.y) / natural.y));
}

}  // namespace engine
