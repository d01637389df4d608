// Registers the world components for scene data.
#include "engine/data/ComponentRegistry.h"

namespace game {
void RegisterWorldComponents(engine::ComponentRegistry& registry) { (void)registry; }
}  // namespace game
