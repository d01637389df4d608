/*
 * Finds the shared world components for a given World. Each finder tries the matching reference in
 * Global first, which spares a search, and falls back to searching the world by type. Nothing is
 * cached here, so callers ask again when they need one and must expect null.
 */
#include "game/world/WorldServices.h"

#include "engine/world/World.h"
#include "game/app/BackgroundMusicManager.h"
#include "game/app/Global.h"
#include "game/app/SavedGameState.h"
#include "game/app/SceneChangeManager.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

namespace {
// Global's reference when it points into this World (tests run several), else a search.
template <class T>
T* Lookup(const engine::Ref<T>& global, engine::World& world) {
    T* p = global.get();
    // The world check keeps one World from being handed another's component. An inactive object is
    // passed over as well, so that the search can find a different one.
    if (p && &p->world() == &world && p->object().activeInHierarchy()) return p;
    return world.FindObjectOfType<T>();
}
}  // namespace

WorldTime* FindWorldTime(engine::World& world) {
    return Lookup(Global::worldTime, world);
}
WorldTimePhaseOfDay* FindWorldTimePhaseOfDay(engine::World& world) {
    return Lookup(Global::worldTimePhaseOfDay, world);
}
WorldSeason* FindWorldSeason(engine::World& world) {
    return Lookup(Global::worldSeason, world);
}
WeatherManager* FindWeatherManager(engine::World& world) {
    return Lookup(Global::weatherManager, world);
}
BackgroundMusicManager* FindBackgroundMusicManager(engine::World& world) {
    return Lookup(Global::backgroundMusicManager, world);
}
SceneChangeManager* FindSceneChangeManager(engine::World& world) {
    return Lookup(Global::sceneChangeManager, world);
}
SavedGameState* FindSavedGameState(engine::World& world) {
    return Lookup(Global::savedGameState, world);
}

}  // namespace game
