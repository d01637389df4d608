// Registers the characters components for scene data.
#include "engine/data/ComponentRegistry.h"

namespace game {
void RegisterCharactersComponents(engine::ComponentRegistry& registry) { (void)registry; }
}  // namespace game
