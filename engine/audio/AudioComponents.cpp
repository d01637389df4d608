#include "engine/audio/AudioComponents.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {
void RegisterAudioComponents(ComponentRegistry& registry) { (void)registry; }
}  // namespace engine
