#include "game/app/Global.h"

#include "engine/world/World.h"
#include "game/app/ApplicationSetupScript.h"
#include "game/app/BackgroundMusicManager.h"
#include "game/app/SavedGameState.h"
#include "game/app/SceneChangeManager.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

namespace {
// A service missing from the persistent object is a content fault worth one line each.
template <class T>
void Take(engine::Object& o, engine::Ref<T>& slot, const char* name) {
    T* c = o.GetComponent<T>();
    if (!c) o.world().log().Error(engine::Format("Global: \"", o.path(), "\" carries no ", name));
    slot.Reset(c);
}
}  // namespace

void Global::OnStart() {
    engine::Object& o = object();
    world().DontDestroyOnLoad(&o);
    Take(o, worldTime, "WorldTime");
    Take(o, worldTimePhaseOfDay, "WorldTimePhaseOfDay");
    Take(o, weatherManager, "WeatherManager");
    Take(o, worldSeason, "WorldSeason");
    Take(o, sceneChangeManager, "SceneChangeManager");
    Take(o, savedGameState, "SavedGameState");
    engine::Object* music = world().Find("GameMusic");
    if (!music) {
        world().log().Error("Global: no object named \"GameMusic\"");
        backgroundMusicManager.Reset();
        return;
    }
    Take(*music, backgroundMusicManager, "BackgroundMusicManager");
}

void Global::Reset() {
    worldTime.Reset();
    worldTimePhaseOfDay.Reset();
    weatherManager.Reset();
    worldSeason.Reset();
    sceneChangeManager.Reset();
    backgroundMusicManager.Reset();
    savedGameState.Reset();
    ApplicationSetupScript::firstSeason = Season::SUMMER;
}

}  // namespace game
