/*
 * Finds each service by type on its object and stores the pointer in the World's context. A
 * missing service is logged and start-up carries on, so code that looks one up must be ready for
 * null.
 */
#include "game/app/Global.h"

#include "engine/world/World.h"
#include "game/app/ApplicationSetupScript.h"
#include "game/app/SavedGameState.h"
#include "game/app/SceneChangeManager.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

namespace {
// A service missing from the persistent object is a content fault worth one line each.
template <class T>
void Take(engine::Object& o, const char* name) {
    T* c = o.GetComponent<T>();
    if (!c) o.world().log().Error(engine::Format("Global: \"", o.path(), "\" carries no ", name));
    // Set even when null, so the slot cannot keep a service registered earlier.
    o.world().context().Set(c);
}
}  // namespace

void Global::OnStart() {
    engine::Object& o = object();
    world().DontDestroyOnLoad(&o);
    Take<WorldTime>(o, "WorldTime");
    Take<WorldTimePhaseOfDay>(o, "WorldTimePhaseOfDay");
    Take<WeatherManager>(o, "WeatherManager");
    Take<WorldSeason>(o, "WorldSeason");
    Take<SceneChangeManager>(o, "SceneChangeManager");
    Take<SavedGameState>(o, "SavedGameState");
    // The music manager lives on a separate object, which may itself be absent. It comes last, so
    // the early return skips no other service.
    engine::Object* music = world().Find("GameMusic");
    if (!music) {
        world().log().Error("Global: no object named \"GameMusic\"");
        world().context().Set<BackgroundMusicManager>(nullptr);
        return;
    }
    Take<BackgroundMusicManager>(*music, "BackgroundMusicManager");
}

}  // namespace game
