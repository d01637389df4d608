#include "engine/media/MediaComponents.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {
void RegisterMediaComponents(ComponentRegistry& registry) { (void)registry; }
}  // namespace engine
