/*
 * Gathers the component registration of the game's folders behind one call. The folder functions
 * are only declared here, and RegisterGameComponents hands the same registry to them one after
 * another, so the caller needs to know none of them.
 */
#include "game/GameComponents.h"

#include "engine/data/ComponentRegistry.h"

namespace game {

// Each folder registers its own types in <Folder>Components.cpp.
void RegisterAppComponents(engine::ComponentRegistry& registry);
void RegisterCompletionComponents(engine::ComponentRegistry& registry);
void RegisterHomeComponents(engine::ComponentRegistry& registry);
void RegisterInputComponents(engine::ComponentRegistry& registry);
void RegisterWorldComponents(engine::ComponentRegistry& registry);
void RegisterCharactersComponents(engine::ComponentRegistry& registry);
void RegisterPropsComponents(engine::ComponentRegistry& registry);
void RegisterActivitiesComponents(engine::ComponentRegistry& registry);
void RegisterUtilComponents(engine::ComponentRegistry& registry);
void RegisterForegroundComponents(engine::ComponentRegistry& registry);

// A new folder needs both a declaration above and a call here. With the call left out the program
// still builds, but that folder's types stay out of the registry.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterUtilComponents(registry);
    RegisterForegroundComponents(registry);
    RegisterAppComponents(registry);
    RegisterCompletionComponents(registry);
    RegisterInputComponents(registry);
    RegisterWorldComponents(registry);
    RegisterHomeComponents(registry);
    RegisterCharactersComponents(registry);
    RegisterPropsComponents(registry);
    RegisterActivitiesComponents(registry);
}

}  // namespace game
