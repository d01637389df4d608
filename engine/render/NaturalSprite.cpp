/*
 * Finds a sprite's size and pivot, from the binding's current sprite if it has one for that path
 * and otherwise by measuring, and builds the quad that draws a sprite.
 */
#include "engine/render/NaturalSprite.h"

#include "engine/core/ObjectWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBinding.h"

namespace engine {

Vec2 NaturalSpriteSize(const Component& owner, const SpriteBinding& binding, const std::string& sprite) {
    if (sprite.empty()) return {0, 0};
    if (const Sprite* s = binding.Current(sprite)) return s->size;
    return owner.service<RenderSystem>().sprites().Measure(sprite).size;
}

Vec2 NaturalSpritePivot(const Component& owner, const SpriteBinding& binding, const std::string& sprite) {
    if (sprite.empty()) return {0.5f, 0.5f};
    if (const Sprite* s = binding.Current(sprite)) return s->pivot;
    return owner.service<RenderSystem>().sprites().Measure(sprite).pivot;
}

QuadDraw SpriteQuad(const Sprite& s, TextureId texture, const Affine2& m, Vec2 size,
                    const std::optional<Vec2>& pivot) {
    QuadDraw q;
    q.texture = texture;
    q.transform = m;
    // One non-zero side is enough to count as set: {3, 0} is kept, not filled in from the sprite.
    q.size = size.x != 0 || size.y != 0 ? size : s.size;
    // Being optional, a pivot of (0, 0) still counts as set.
    q.pivot = pivot ? *pivot : s.pivot;
    return q;
}

}  // namespace engine
