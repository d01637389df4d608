// Registers every game component type, enum and data struct with a registry.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterGameComponents(engine::ComponentRegistry& registry);
}  // namespace game
