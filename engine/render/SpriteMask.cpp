/*
 * Places and draws the shape of a mask and decides which renderers it clips. Covers() compares
 * sorting positions alone and leaves geometry aside. bounds() and DrawShape() follow one rule: an
 * explicit size or pivot wins over the picture's own. Where the picture's own is needed, the
 * measuring methods take it from the sprite the binding holds, else from the loader's Measure(),
 * which needs no raster.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/ObjectWorld.h"
#include "engine/data/Resources.h"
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
    // The order is added, not or-ed, so a negative one sits just under its layer's zero: layer 1,
    // order -5 gives 4294967291, still above the highest key of layer 0, 2147483647.
    auto key = [](int layer, int order) { return (static_cast<int64_t>(layer) << 32) + order; };
    int64_t at = key(r.sortingLayerIndex(), r.sortingOrder);
    return at > key(LayerIndex(backSortingLayerName), backSortingOrder) &&
           at <= key(LayerIndex(frontSortingLayerName), frontSortingOrder);
}

Vec2 SpriteMask::NaturalSize() const {
    if (sprite.empty()) return {0, 0};
    if (const Sprite* s = binding_.Current(sprite)) return s->size;
    return service<RenderSystem>().sprites().Measure(sprite).size;
}

Vec2 SpriteMask::Pivot() const {
    if (pivot) return *pivot;
    if (sprite.empty()) return {0.5f, 0.5f};
    if (const Sprite* s = binding_.Current(sprite)) return s->pivot;
    return service<RenderSystem>().sprites().Measure(sprite).pivot;
}

Bounds SpriteMask::bounds() const {
    // One non-zero component is enough to count as an explicit size, so {2, 0} gives a box without
    // height.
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
    QuadDraw q;
    q.texture = binding_.Texture(system, device);
    q.transform = m;
    q.size = size.x != 0 || size.y != 0 ? size : s->size;
    q.pivot = pivot ? *pivot : s->pivot;
    device.DrawQuad(q);
}

}  // namespace engine
