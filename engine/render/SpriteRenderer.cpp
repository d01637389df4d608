/*
 * Draws one tinted, optionally flipped picture at its object's place. Draw() works out the density
 * the picture shows at, asks the binding for a sprite to match, then sends a single quad. bounds()
 * uses the same fallbacks for size and pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ObjectWorld.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace engine {

Vec2 SpriteRenderer::naturalSize() const {
    if (sprite.empty()) return {0, 0};
    if (const Sprite* s = binding_.Current(sprite)) return s->size;
    return service<RenderSystem>().sprites().Measure(sprite).size;
}

Vec2 SpriteRenderer::drawSize() const {
    // naturalSize() is virtual, so an override also reaches bounds() and the density that Draw()
    // asks for.
    if (size.x != 0 || size.y != 0) return size;
    return naturalSize();
}

Vec2 SpriteRenderer::drawPivot() const {
    if (pivot) return *pivot;
    if (sprite.empty()) return {0.5f, 0.5f};
    if (const Sprite* s = binding_.Current(sprite)) return s->pivot;
    return service<RenderSystem>().sprites().Measure(sprite).pivot;
}

Bounds SpriteRenderer::bounds() const {
    Vec2 s = drawSize();
    Vec2 p = drawPivot();
    // A 2 x 1 picture with pivot {0.5, 0} spans x from -1 to 1 and y from 0 to 1.
    Vec2 mn{-p.x * s.x, -p.y * s.y};
    return TransformedRectBounds(object(), mn, mn + s);
}

void SpriteRenderer::Draw(RenderDevice& device) {
    if (sprite.empty() || color.a <= 0) return;
    RenderSystem& system = service<RenderSystem>();
    const Affine2 m = ObjectToWorld(object());
    // Rasterised as large as it shows, in steps: a sprite scaled up stays sharp.
    float density = ShownDensity(system.pixelsPerUnit(), m, drawSize(), naturalSize());
    const Sprite* s = binding_.Get(system, sprite, density);
    if (!s) return;
    QuadDraw q;
    q.texture = binding_.Texture(system, device);
    q.transform = m;
    q.size = size.x != 0 || size.y != 0 ? size : s->size;
    q.pivot = pivot ? *pivot : s->pivot;
    q.tint = color;
    q.flipX = flipX;
    q.flipY = flipY;
    device.DrawQuad(q);
}

}  // namespace engine
