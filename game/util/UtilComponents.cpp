// Registers the util components for scene data.
#include "engine/data/ComponentRegistry.h"

namespace game {
void RegisterUtilComponents(engine::ComponentRegistry& registry) { (void)registry; }
}  // namespace game
