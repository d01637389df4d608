// Registers the animation components (skeletal animation, particle systems) for scene data.
#pragma once

namespace engine {
class ComponentRegistry;
void RegisterAnimComponents(ComponentRegistry& registry);
}  // namespace engine
