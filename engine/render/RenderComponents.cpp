#include "engine/render/RenderComponents.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {
void RegisterRenderComponents(ComponentRegistry& registry) { (void)registry; }
}  // namespace engine
