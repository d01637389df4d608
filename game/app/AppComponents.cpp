// Registers the app components for scene data.
#include "engine/data/ComponentRegistry.h"

namespace game {
void RegisterAppComponents(engine::ComponentRegistry& registry) { (void)registry; }
}  // namespace game
