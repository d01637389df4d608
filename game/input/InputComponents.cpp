// Registers the input components for scene data.
#include "engine/data/ComponentRegistry.h"

namespace game {
void RegisterInputComponents(engine::ComponentRegistry& registry) { (void)registry; }
}  // namespace game
