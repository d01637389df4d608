// A sprite that is not drawn itself: where its alpha is above alphaCutoff, the renderers it covers
// show (VISIBLE_INSIDE_MASK) or are hidden (VISIBLE_OUTSIDE_MASK); renderers with no mask
// interaction ignore it.
//
// Without a custom range it covers every renderer. With isCustomRangeActive it covers those whose
// (sorting layer, order) lies above (backSortingLayerName, backSortingOrder) and up to and including
// (frontSortingLayerName, frontSortingOrder); an empty layer name means the mask's own layer.
// Several masks covering one renderer add up, and the group is cut at the first one's cutoff.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteBinding.h"

namespace engine {

class SpriteMask : public Renderer {
public:
    std::string sprite;         // resource path of the mask's shape
    float alphaCutoff = 0.2f;   // mask alpha at or below this counts as outside
    Vec2 size{0, 0};            // world units; {0, 0} takes the picture's own size
    std::optional<Vec2> pivot;  // unset: the picture's own
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;
    std::string frontSortingLayerName;
    std::string backSortingLayerName;

    // Whether this mask clips r (r's mask interaction aside).
    bool Covers(const Renderer& r) const;
    Bounds bounds() const override;
    // A mask shows nothing in the frame; the RenderSystem draws its shape into mask groups.
    void Draw(RenderDevice& device) override { (void)device; }
    void DrawShape(RenderDevice& device);

private:
    Vec2 NaturalSize() const;
    Vec2 Pivot() const;
    int LayerIndex(const std::string& name) const;
    SpriteBinding binding_;
};

}  // namespace engine
