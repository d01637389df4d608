/*
 * Fills one registry with the engine's component types by calling each subsystem's own
 * registration function, so a new subsystem needs its call added here.
 */
#include "engine/world/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/media/MediaComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"

namespace engine {
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterAudioComponents(registry);
    RegisterMediaComponents(registry);
    RegisterAnimComponents(registry);
}
}  // namespace engine
