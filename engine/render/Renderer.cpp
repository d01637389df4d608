/*
 * Makes renderers known to the RenderSystem and turns their sorting layer name into a cached
 * index.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ObjectWorld.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderSystem.h"

namespace engine {

int Renderer::sortingLayerIndex() const {
    // The name is compared as well, because sortingLayerName is public and can change without
    // SetSortingLayer.
    if (layerCache_ < 0 || layerCacheName_ != sortingLayerName) {
        layerCache_ = service<Resources>().SortingLayerIndex(sortingLayerName);
        layerCacheName_ = sortingLayerName;
    }
    return layerCache_;
}

void Renderer::OnCreate() {
    service<RenderSystem>().Register(*this);
}

void Renderer::OnEnable() {
    service<RenderSystem>().Register(*this);
}

}  // namespace engine
