#include "engine/physics/PhysicsComponents.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {
void RegisterPhysicsComponents(ComponentRegistry& registry) { (void)registry; }
}  // namespace engine
