/*
 * Tests which renderers fall in a mask's sorting range and draws the mask's shape as a textured
 * quad. Measuring (bounds, NaturalSize, Pivot) and drawing go through the same binding_, and the
 * mask's own size and pivot win over the picture's wherever they are set.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/ObjectWorld.h"
#include "engine/data/Resources.h"
#include "engine/render/NaturalSprite.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Transforms.h"

namespace engine {

int SpriteMask::LayerIndex(const std::string& name) const {
    return name.empty() ? sortingLayerIndex() : service<Resources>().SortingLayerIndex(name);
}

bool SpriteMask::Covers(const Renderer& r) const {
    if (!isCustomRangeActive) return true;
    // Layer fills the high 32 bits and order is added, not or-ed, so a negative order still sorts
    // within its layer: (2, -1) lands just below (2, 0) and above every order of layer 1.
    auto key = [](int layer, int order) { return (static_cast<int64_t>(layer) << 32) + order; };
    int64_t at = key(r.sortingLayerIndex(), r.sortingOrder);
    return at > key(LayerIndex(backSortingLayerName), backSortingOrder) &&
           at <= key(LayerIndex(frontSortingLayerName), frontSortingOrder);
}

Vec2 SpriteMask::NaturalSize() const {
    return NaturalSpriteSize(*this, binding_, sprite);
}

Vec2 SpriteMask::Pivot() const {
    return pivot ? *pivot : NaturalSpritePivot(*this, binding_, sprite);
}

Bounds SpriteMask::bounds() const {
    // One non-zero component is enough to count as set, so {2, 0} is taken as it stands and gives
    // a flat box.
    Vec2 s = size.x != 0 || size.y != 0 ? size : NaturalSize();
    Vec2 p = Pivot();
    Vec2 mn{-p.x * s.x, -p.y * s.y};
    return TransformedRectBounds(object(), mn, mn + s);
}

void SpriteMask::DrawShape(RenderDevice& device) {
    if (sprite.empty()) return;
    RenderSystem& system = service<RenderSystem>();
    const Affine2 m = ObjectToWorld(object());
    Vec2 natural = NaturalSize();
    Vec2 shown = size.x != 0 || size.y != 0 ? size : natural;
    // Made in the frame when nothing stands in for it: a missing mask would show what it hides.
    const Sprite* s =
        binding_.Get(system, sprite, ShownDensity(system.pixelsPerUnit(), m, shown, natural), /*wait=*/true);
    if (!s) return;
    device.DrawQuad(SpriteQuad(*s, binding_.Texture(system, device), m, size, pivot));
}

}  // namespace engine
