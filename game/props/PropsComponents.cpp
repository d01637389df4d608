// Registers the props components for scene data.
#include "engine/data/ComponentRegistry.h"

namespace game {
void RegisterPropsComponents(engine::ComponentRegistry& registry) { (void)registry; }
}  // namespace game
