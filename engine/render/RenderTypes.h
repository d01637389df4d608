// The plain values passed to a RenderDevice: texture handles, vertices, quads, line styles.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace engine {

// A texture owned by the device. Zero is "no texture": draws with it are flat colour.
struct TextureId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TextureId&) const = default;
};

enum class BlendMode : uint8_t {
    Alpha,     // the usual "over" with straight alpha
    Additive,  // glows, particles
    Multiply,  // shadows, tinting the frame
    Opaque,    // replaces what is there, alpha included
};

// Positions are in world space; the device's view maps them to pixels. uv runs over the texture
// from its top-left (0, 0) to its bottom-right (1, 1).
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// A rectangle of `size` in its own space, placed by `transform`, with the point `pivot` (a fraction
// of the size measured from its bottom-left) at the transform's origin.
struct QuadDraw {
    TextureId texture;
    Affine2 transform;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Color tint;           // multiplies the texture; its alpha is the quad's alpha
    Rect uv{0, 0, 1, 1};  // region of the texture, in uv
    bool flipX = false;
    bool flipY = false;
    BlendMode blend = BlendMode::Alpha;
};

// Width and colour run from the first point to the last by distance along the line.
struct LineStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    bool loop = false;  // joins the last point back to the first
    BlendMode blend = BlendMode::Alpha;
};

// Whether masked content shows where the mask is, or everywhere but there.
enum class MaskVisibility : uint8_t { Inside, Outside };

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int maskGroups = 0;
};

}  // namespace engine
