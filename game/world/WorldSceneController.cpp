/*
 * Sets up season, clock and music when the scene starts, and offers the calls that change the
 * hour, the clock speed and the season afterwards. Services are looked up on every call and not
 * kept; a missing one makes its step do nothing, except that SetHour also logs an error.
 */
#include "game/world/WorldSceneController.h"

#include <cmath>

#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/ChangeToWeatherCloudHint.h"
#include "game/world/SeasonObservingBackgroundGrass.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"

namespace game {

void WorldSceneController::OnStart() {
    if (auto* season = FindService<WorldSeason>(world())) season->SetInitialSeason(startSeason);
    if (auto* clock = FindService<WorldTime>(world())) {
        // Done before SetHour below, so the observers are renewed by the time the starting hour is
        // set.
        clock->ReloadObservers();
        if (!clockSpeeds.empty()) {
            clockSpeedIndex = 0;
            clock->SetClockSpeed(clockSpeeds.front());
        }
    }
    SetHour(startHour);
    if (auto* music = FindService<BackgroundMusicManager>(world()))
        music->SetState(BackgroundMusicManager::State::GAME);
}

void WorldSceneController::SetHour(float hour) {
    auto* clock = FindService<WorldTime>(world());
    if (!clock) {
        world().log().Error("WorldSceneController: no WorldTime");
        return;
    }
    // Wraps any hour into the day. fmod keeps the sign, hence the added 24: -1 becomes 23 and 25
    // becomes 1. The clock takes a fraction of a day, so 6 is set as 0.25.
    double h = std::fmod(std::fmod(static_cast<double>(hour), 24.0) + 24.0, 24.0);
    clock->SetClock(h / 24.0);
}

void WorldSceneController::CycleClockSpeed() {
    auto* clock = FindService<WorldTime>(world());
    if (!clock || clockSpeeds.empty()) return;
    clockSpeedIndex = (clockSpeedIndex + 1) % static_cast<int>(clockSpeeds.size());
    clock->SetClockSpeed(clockSpeeds[static_cast<size_t>(clockSpeedIndex)]);
}

void WorldSceneController::NextSeason() {
    auto* season = FindService<WorldSeason>(world());
    if (!season) return;
    season->SetNextSeason();
    StartRoutine(RefreshGrassLater(3));
}

engine::Routine WorldSceneController::RefreshGrassLater(float seconds) {
    co_await engine::Seconds(seconds);
    // Searched for after the wait, so grass that came or went in the meantime is accounted for.
    for (auto* grass : world().FindObjectsOfType<SeasonObservingBackgroundGrass>())
        grass->ShowCurrentSeason();
}

void WorldSceneController::ShowRainHint() {
    if (auto* hint = rainHint.get()) hint->Appear();
}

}  // namespace game
