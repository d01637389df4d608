// Registers the activities components for scene data.
#include "engine/data/ComponentRegistry.h"

namespace game {
void RegisterActivitiesComponents(engine::ComponentRegistry& registry) { (void)registry; }
}  // namespace game
