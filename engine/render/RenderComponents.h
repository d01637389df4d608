// Registers the render components with the component registry, so scene data can name them.
#pragma once

namespace engine {
class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace engine
