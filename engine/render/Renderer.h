// Base of every component that draws in the world: a sorting layer and order, world bounds.
// Drawn by layer (the order of content/project.json), then by order, then by creation.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderDevice;

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Axis-aligned box of what this draws, in world space.
    virtual Bounds bounds() const = 0;
    // Index of sortingLayerName in the project's layers.
    int sortingLayerIndex() const;
    void SetSortingLayer(const std::string& name) {
        sortingLayerName = name;
        layerCache_ = -1;
    }
    // Draws with the device's current view (world to pixels).
    virtual void Draw(RenderDevice& device) { (void)device; }

    // Renderers inside a sprite mask's order range are drawn only where the mask is.
    enum class MaskInteraction { NONE, VISIBLE_INSIDE_MASK, VISIBLE_OUTSIDE_MASK };
    MaskInteraction maskInteraction = MaskInteraction::NONE;

private:
    mutable int layerCache_ = -1;
    mutable std::string layerCacheName_;
};

}  // namespace engine
