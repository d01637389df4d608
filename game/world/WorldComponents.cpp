// Registers the world components (clock, phases of day, seasons, weather, the developer world
// scene) and the background music manager for scene data.
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/CameraContainingSceneSetup.h"
#include "game/world/ChangeToWeatherCloudHint.h"
#include "game/world/ClockObjectScript.h"
#include "game/world/MoonScript.h"
#include "game/world/OrbitScript.h"
#include "game/world/PhaseOfDayTint.h"
#include "game/world/SeasonChangeManager.h"
#include "game/world/SeasonDress.h"
#include "game/world/SeasonMenuItem.h"
#include "game/world/SeasonMenuScript.h"
#include "game/world/SeasonObservingBackgroundGrass.h"
#include "game/world/SeasonTreeBehavior.h"
#include "game/world/StayInPlay.h"
#include "game/world/SunScript.h"
#include "game/world/TimeFastForward.h"
#include "game/world/WeatherCloudBehavior.h"
#include "game/world/WeatherEffectScript.h"
#include "game/world/WeatherForecast.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldSceneController.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimeGraphicsManager.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
    registry.Enum<Season>("Season", {{"SPRING", 0}, {"SUMMER", 1}, {"FALL", 2}, {"WINTER", 3}});
    registry.Enum<PhaseOfDay>("PhaseOfDay", {{"SUNRISE", 0}, {"DAY", 1}, {"SUNSET", 2}, {"NIGHT", 3}});
    registry.Enum<Weather>("Weather", {{"CLEAR", 0}, {"CLOUDS", 1}, {"CLOUDY_FULL", 2}, {"RAINING", 3}});
    registry.Enum<BackgroundMusicManager::State>("BackgroundMusicManager.State",
                                                 {{"INIT", 0}, {"MAIN_MENU", 1}, {"GAME", 2}, {"CUSTOM", 3}});
    registry.Enum<ChangeToWeatherCloudHint::State>(
        "ChangeToWeatherCloudHint.State",
        {{"HIDDEN", 0}, {"APPEARING", 1}, {"VISIBLE", 2}, {"ACTION", 3}, {"DISAPPEARING", 4}});

    // --- clock and phases of day ----------------------------------------------------------------
    registry.Add<StayInPlay>("StayInPlay")
        .Field("returnSound", &StayInPlay::returnSound)
        .Field("margin", &StayInPlay::margin);
    registry.Add<WorldTime>("WorldTime")
        .Method("ReloadObservers", &WorldTime::ReloadObservers)
        .Method("SetClockSpeed", &WorldTime::SetClockSpeed)
        .Method("NormalizeClockSpeed", &WorldTime::NormalizeClockSpeed);
    registry.Add<TimeFastForward>("TimeFastForward")
        .Field("alternatingSpeedUps", &TimeFastForward::alternatingSpeedUps)
        .Field("allowFastForward", &TimeFastForward::allowFastForward)
        .Field("alternations", &TimeFastForward::alternations)
        .Method("PerformFastForward", &TimeFastForward::PerformFastForwardFromData);
    registry.Add<WorldTimePhaseOfDay>("WorldTimePhaseOfDay");
    registry.Add<WorldTimeGraphicsManager>("WorldTimeGraphicsManager")
        .Field("washScale", &WorldTimeGraphicsManager::washScale)
        .Field("skyBackground", &WorldTimeGraphicsManager::skyBackground);
    registry.Add<PhaseOfDayTint>("PhaseOfDayTint")
        .Field("dayColor", &PhaseOfDayTint::dayColor)
        .Field("nightColor", &PhaseOfDayTint::nightColor)
        .Field("includeChildren", &PhaseOfDayTint::includeChildren);
    registry.Add<SunScript>("SunScript").Field("orbitScript", &SunScript::orbitScript);
    registry.Add<MoonScript>("MoonScript")
        .Field("orbitScript", &MoonScript::orbitScript)
        .Field("riseHour", &MoonScript::riseHour);

    // --- seasons --------------------------------------------------------------------------------
    registry.Add<WorldSeason>("WorldSeason")
        .Field("currentSeason", &WorldSeason::currentSeason)
        .Method("SetInitialSeason", &WorldSeason::SetInitialSeason);
    registry.Add<SeasonChangeManager>("SeasonChangeManager")
        .Field("overlayTemplate", &SeasonChangeManager::overlayTemplate)
        .Field("seasonChangeMusic", &SeasonChangeManager::seasonChangeMusic);
    registry.Add<SeasonTreeBehavior>("SeasonTreeBehavior")
        .Field("seasonChangedAudio", &SeasonTreeBehavior::seasonChangedAudio);
    registry.Add<SeasonDress>("SeasonDress")
        .Field("springSprite", &SeasonDress::springSprite)
        .Field("summerSprite", &SeasonDress::summerSprite)
        .Field("fallSprite", &SeasonDress::fallSprite)
        .Field("winterSprite", &SeasonDress::winterSprite);
    registry.Add<SeasonObservingBackgroundGrass>("SeasonObservingBackgroundGrass");
    registry.Add<SeasonMenuItem>("SeasonMenuItem").Field("season", &SeasonMenuItem::season);
    registry.Add<SeasonMenuScript>("SeasonMenuScript")
        .Field("seasonSelectionSpring", &SeasonMenuScript::seasonSelectionSpring)
        .Field("seasonSelectionSummer", &SeasonMenuScript::seasonSelectionSummer)
        .Field("seasonSelectionFall", &SeasonMenuScript::seasonSelectionFall)
        .Field("seasonSelectionWinter", &SeasonMenuScript::seasonSelectionWinter)
        .Method("ToggleMenu", &SeasonMenuScript::ToggleMenu)
        .Method("Appear", &SeasonMenuScript::Appear)
        .Method("Disappear", &SeasonMenuScript::Disappear);

    // --- weather --------------------------------------------------------------------------------
    registry.Add<WeatherManager>("WeatherManager")
        .Field("currentWeather", &WeatherManager::currentWeather)
        .Field("weatherIntensity", &WeatherManager::weatherIntensity);
    registry.Add<WeatherForecast>("WeatherForecast");
    registry.Add<WeatherCloudBehavior>("WeatherCloudBehavior")
        .Field("rainEmitter", &WeatherCloudBehavior::rainEmitter)
        .Field("rainSound", &WeatherCloudBehavior::rainSound)
        .Method("ToggleRain", &WeatherCloudBehavior::ToggleRain);
    registry.Add<WeatherEffectScript>("WeatherEffectScript")
        .Field("snowEmitter", &WeatherEffectScript::snowEmitter)
        .Field("leavesEmitter", &WeatherEffectScript::leavesEmitter);
    registry.Add<ChangeToWeatherCloudHint>("ChangeToWeatherCloudHint")
        .Field("tapSound", &ChangeToWeatherCloudHint::tapSound)
        .Field("state", &ChangeToWeatherCloudHint::state)
        .Method("Appear", &ChangeToWeatherCloudHint::Appear)
        .Method("Disappear", &ChangeToWeatherCloudHint::Disappear);

    registry.Add<WorldSceneController>("WorldSceneController")
        .Field("startHour", &WorldSceneController::startHour)
        .Field("startSeason", &WorldSceneController::startSeason)
        .Field("clockSpeeds", &WorldSceneController::clockSpeeds)
        .Field("rainHint", &WorldSceneController::rainHint)
        .Method("SetSunrise", &WorldSceneController::SetSunrise)
        .Method("SetNoon", &WorldSceneController::SetNoon)
        .Method("SetSunset", &WorldSceneController::SetSunset)
        .Method("SetMidnight", &WorldSceneController::SetMidnight)
        .Method("SetHour", &WorldSceneController::SetHour)
        .Method("CycleClockSpeed", &WorldSceneController::CycleClockSpeed)
        .Method("NextSeason", &WorldSceneController::NextSeason)
        .Method("ShowRainHint", &WorldSceneController::ShowRainHint);

    registry.Add<BackgroundMusicManager>("BackgroundMusicManager")
        .Field("mainMenuMusic", &BackgroundMusicManager::mainMenuMusic)
        .Field("dayMusic", &BackgroundMusicManager::dayMusic)
        .Field("nightMusic", &BackgroundMusicManager::nightMusic)
        .Field("initialState", &BackgroundMusicManager::initialState)
        .Field("CurrentState", &BackgroundMusicManager::CurrentState)
        .Field("gameMusicVolumeMultiplier", &BackgroundMusicManager::gameMusicVolumeMultiplier)
        .Method("SetState", &BackgroundMusicManager::SetState);

    // --- the clock prop and its bear ------------------------------------------------------------
    registry.Add<ClockObjectScript>("ClockObjectScript")
        .Field("worldTime", &ClockObjectScript::worldTime)
        .Field("hourHand", &ClockObjectScript::hourHand)
        .Field("minuteHand", &ClockObjectScript::minuteHand)
        .Field("manualSpeedUpAllowed", &ClockObjectScript::manualSpeedUpAllowed)
        .Field("tapSound", &ClockObjectScript::tapSound)
        .Field("hourStartRotationZ", &ClockObjectScript::hourStartRotationZ)
        .Field("minuteStartRotationZ", &ClockObjectScript::minuteStartRotationZ)
        .Field("minimumClockSpeedUp", &ClockObjectScript::minimumClockSpeedUp)
        .Field("maximumClockSpeedUp", &ClockObjectScript::maximumClockSpeedUp)
        .Field("clockSpeedUpAcceleration", &ClockObjectScript::clockSpeedUpAcceleration)
        .Field("clockSpeedUpEnabled", &ClockObjectScript::clockSpeedUpEnabled);
    registry.Add<CameraContainingSceneSetup>("CameraContainingSceneSetup")
        .Field("disableWanderAreas", &CameraContainingSceneSetup::disableWanderAreas);
}

}  // namespace game
