// Registers the media components with the component registry, so scene data can name them.
#pragma once

namespace engine {
class ComponentRegistry;
void RegisterMediaComponents(ComponentRegistry& registry);
}  // namespace engine
