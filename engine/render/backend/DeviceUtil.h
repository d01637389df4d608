// Small pieces both drawing devices (SDL's renderer and OpenGL ES) share.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Hashes texture keys; transparent, so a table of strings is searched with a string_view.
struct TextureKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// A colour channel in 0..1 as a byte.
inline uint8_t ChannelByte(float v) {
    return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f);
}

// A picture larger than the device takes, sampled down to fit (the uvs of its draws stay right).
Image ShrunkToFit(const Image& image, int maxSide);

}  // namespace engine
