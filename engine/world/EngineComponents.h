// Registers every engine component type (drawing, physics, sound, video) with a registry.
#pragma once

namespace engine {
class ComponentRegistry;
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace engine
