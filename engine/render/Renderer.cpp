#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderSystem.h"

namespace engine {

int Renderer::sortingLayerIndex() const {
    if (layerCache_ < 0 || layerCacheName_ != sortingLayerName) {
        layerCache_ = world().resources().SortingLayerIndex(sortingLayerName);
        layerCacheName_ = sortingLayerName;
    }
    return layerCache_;
}

void Renderer::OnCreate() {
    world().renderer().Register(*this);
}

void Renderer::OnEnable() {
    world().renderer().Register(*this);
}

}  // namespace engine
