// Registers the sound components with the component registry, so scene data can name them.
#pragma once

namespace engine {
class ComponentRegistry;
void RegisterAudioComponents(ComponentRegistry& registry);
}  // namespace engine
