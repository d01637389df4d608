/*
 * Places a sprite's picture in the world and draws it as a tinted, optionally flipped quad. The
 * size and pivot set on the renderer win over the picture's own, which are looked up through
 * binding_. Draw picks a raster density from the shown size, then fetches sprite and texture from
 * that same binding.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ObjectWorld.h"
#include "engine/render/NaturalSprite.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace engine {

Vec2 SpriteRenderer::naturalSize() const {
    return NaturalSpriteSize(*this, binding_, sprite);
}

Vec2 SpriteRenderer::drawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    return naturalSize();
}

Vec2 SpriteRenderer::drawPivot() const {
    return pivot ? *pivot : NaturalSpritePivot(*this, binding_, sprite);
}

Bounds SpriteRenderer::bounds() const {
    Vec2 s = drawSize();
    Vec2 p = drawPivot();
    // The pivot sits at the local origin: size {2, 1} with pivot {0.5, 0} spans (-1, 0) to (1, 1).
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
    // With no raster to show, this draw is skipped and the next one asks again.
    if (!s) return;
    QuadDraw q = SpriteQuad(*s, binding_.Texture(system, device), m, size, pivot);
    q.tint = color;
    q.flipX = flipX;
    q.flipY = flipY;
    device.DrawQuad(q);
}

}  // namespace engine
