// Base of every component that draws in the world: a sorting layer and order, world bounds.
// Drawn by layer (the order of content/project.json), then by order, then by creation (earlier
// created first, so later ones win a tie).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderDevice;
class RenderSystem;

// The World's RenderSystem learns of a renderer when it is created or enabled and forgets it when
// it is destroyed; a subclass that overrides OnCreate or OnEnable should call the base so the
// renderer is known from the start (either one is enough).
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

    // Whether a sprite mask clips this renderer: a mask clips the renderers whose sorting layer and
    // order lie in its range (every renderer when it sets no range). VISIBLE_INSIDE_MASK draws only
    // where a mask covering it is (nowhere when none does); VISIBLE_OUTSIDE_MASK only where none is.
    enum class MaskInteraction { NONE, VISIBLE_INSIDE_MASK, VISIBLE_OUTSIDE_MASK };
    MaskInteraction maskInteraction = MaskInteraction::NONE;

    void OnCreate() override;
    void OnEnable() override;

    // Tie-break of the draw order: the object's creation, then the component's place on it.
    uint64_t creationKey() const { return creationKey_; }

private:
    friend class RenderSystem;
    mutable int layerCache_ = -1;
    mutable std::string layerCacheName_;
    int registryIndex_ = -1;  // place in the RenderSystem's list; -1 while not listed
    bool isMask_ = false;
    bool reportedDrawError_ = false;
    uint64_t creationKey_ = 0;
};

}  // namespace engine
