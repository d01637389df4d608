// Registers the home components for scene data.
#include "engine/data/ComponentRegistry.h"

namespace game {
void RegisterHomeComponents(engine::ComponentRegistry& registry) { (void)registry; }
}  // namespace game
