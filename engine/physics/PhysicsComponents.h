// Registers the physics components with the component registry, so scene data can name them.
#pragma once

namespace engine {
class ComponentRegistry;
void RegisterPhysicsComponents(ComponentRegistry& registry);
}  // namespace engine
