/*
 * Lets activity scene controllers act on shared world services without holding them. The helpers
 * that change the world look a service up through FindService on each call, then either use it or
 * log a debug line and carry on. No pointer is kept between calls, so nothing here goes stale.
 * CurrentSeason falls back without logging, and completion reports go straight to
 * SceneCompletionManager.
 */
#include "game/activities/ActivitySceneWorld.h"

#include <string>

#include "engine/world/World.h"
#include "game/app/SceneCompletionManager.h"
#include "game/util/FindService.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

void ActivitySceneWorld::NoteNoWorld(engine::Component& controller, std::string_view service) {
    controller.world().log().Debug(engine::Format(controller.typeName(), " on \"", controller.object().path(),
                                                  "\": no ", service,
                                                  " (the scene runs without the world object)"));
}

// False means either that there is no WorldSeason or that the season already matched; a caller
// can't tell which from the result.
bool ActivitySceneWorld::ForceSeason(engine::Component& controller, Season season) {
    WorldSeason* worldSeason = FindService<WorldSeason>(controller.world());
    if (!worldSeason) {
        NoteNoWorld(controller, "WorldSeason");
        return false;
    }
    if (worldSeason->GetSeason() == season) return false;
    worldSeason->SetSeason(season);
    return true;
}

// Safe to repeat in effect: after the first call the season is SPRING, so a second returns false
// and changes nothing.
bool ActivitySceneWorld::WinterBecomesSpring(engine::Component& controller) {
    WorldSeason* worldSeason = FindService<WorldSeason>(controller.world());
    if (!worldSeason) {
        NoteNoWorld(controller, "WorldSeason");
        return false;
    }
    if (worldSeason->GetSeason() != Season::WINTER) return false;
    worldSeason->SetSeason(Season::SPRING);
    return true;
}

void ActivitySceneWorld::SetFastClock(engine::Component& controller) {
    // During a season transition this sets the speed the transition returns to.
    if (WorldTime* time = FindService<WorldTime>(controller.world()))
        time->SetClockSpeed(WorldTime::FAST_CLOCK_SPEED);
    else
        NoteNoWorld(controller, "WorldTime");
}

// SetFastClock does not undo itself, so the normal speed has to be asked for here.
void ActivitySceneWorld::NormalizeClock(engine::Component& controller) {
    if (WorldTime* time = FindService<WorldTime>(controller.world()))
        time->NormalizeClockSpeed();
    else
        NoteNoWorld(controller, "WorldTime");
}

void ActivitySceneWorld::SetMidnight(engine::Component& controller) {
    if (WorldTimePhaseOfDay* phase = FindService<WorldTimePhaseOfDay>(controller.world()))
        phase->SetPhaseOfDay(PhaseOfDay::NIGHT, 0.5f);
    else
        NoteNoWorld(controller, "WorldTimePhaseOfDay");
}

void ActivitySceneWorld::SetGameMusic(engine::Component& controller) {
    if (BackgroundMusicManager* music = FindService<BackgroundMusicManager>(controller.world()))
        music->SetState(BackgroundMusicManager::State::GAME);
    else
        NoteNoWorld(controller, "BackgroundMusicManager");
}

// Takes a World, not a controller, so it has nothing to pass to NoteNoWorld. SUMMER may therefore
// be the real season or the fallback.
Season ActivitySceneWorld::CurrentSeason(engine::World& world) {
    WorldSeason* worldSeason = FindService<WorldSeason>(world);
    return worldSeason ? worldSeason->GetSeason() : Season::SUMMER;
}

void ActivitySceneWorld::ReportCompletion(engine::Component& controller, IconType sceneType) {
    SceneCompletionManager::Report(controller, sceneType);
}

}  // namespace game
