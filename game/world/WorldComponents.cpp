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

namespace {

// Ties the enum names used in scene data to their values. The pairs are written out by hand, so
// adding or renumbering a value means changing it here too; those for Weather must agree with
// Weather.h, where CLEAR is 0 and RAINING is 3.
void RegisterWorldEnums(engine::ComponentRegistry& registry) {
    registry.Enum<Season>("Season", {{"SPRING", 0}, {"SUMMER", 1}, {"FALL", 2}, {"WINTER", 3}});
    registry.Enum<PhaseOfDay>("PhaseOfDay", {{"SUNRISE", 0}, {"DAY", 1}, {"SUNSET", 2}, {"NIGHT", 3}});
    registry.Enum<Weather>("Weather", {{"CLEAR", 0}, {"CLOUDS", 1}, {"CLOUDY_FULL", 2}, {"RAINING", 3}});
    // An enum nested in a class is registered with the class name in front, which keeps the two
    // enums called State apart.
    registry.Enum<BackgroundMusicManager::State>("BackgroundMusicManager.State",
                                                 {{"INIT", 0}, {"MAIN_MENU", 1}, {"GAME", 2}, {"CUSTOM", 3}});
    registry.Enum<ChangeToWeatherCloudHint::State>(
        "ChangeToWeatherCloudHint.State",
        {{"HIDDEN", 0}, {"APPEARING", 1}, {"VISIBLE", 2}, {"ACTION", 3}, {"DISAPPEARING", 4}});
}

// Registers StayInPlay and the components that deal with the time of day. The string given to Add
// is the name the scene data uses, so a class can be renamed in C++ without touching the data as
// long as its string stays the same.
void RegisterClockAndDayPhases(engine::ComponentRegistry& registry) {
    // Only the two settings are exposed; the recorded start pose and timesBroughtBack are filled
    // in while the scene runs.
    registry.Add<StayInPlay>("StayInPlay")
        .Field(FIELD(StayInPlay, returnSound))
        .Field(FIELD(StayInPlay, margin));
    // Methods only: no starting time can be given here. In a scene with a WorldSceneController,
    // the time comes from its startHour.
    registry.Add<WorldTime>("WorldTime")
        .Method("ReloadObservers", &WorldTime::ReloadObservers)
        .Method("SetClockSpeed", &WorldTime::SetClockSpeed)
        .Method("NormalizeClockSpeed", &WorldTime::NormalizeClockSpeed);
    // The name PerformFastForward leads to PerformFastForwardFromData, which takes no arguments.
    // The other method has a completion parameter, and its default value is lost when it is called
    // through a member pointer. Setting alternations chooses where the list begins: with amounts
    // of 9 and 15, a value of 1 starts with 15.
    registry.Add<TimeFastForward>("TimeFastForward")
        .Field(FIELD(TimeFastForward, alternatingSpeedUps))
        .Field(FIELD(TimeFastForward, allowFastForward))
        .Field(FIELD(TimeFastForward, alternations))
        .Method("PerformFastForward", &TimeFastForward::PerformFastForwardFromData);
    registry.Add<WorldTimePhaseOfDay>("WorldTimePhaseOfDay");
    registry.Add<WorldTimeGraphicsManager>("WorldTimeGraphicsManager")
        .Field(FIELD(WorldTimeGraphicsManager, washScale))
        .Field(FIELD(WorldTimeGraphicsManager, skyBackground));
    registry.Add<PhaseOfDayTint>("PhaseOfDayTint")
        .Field(FIELD(PhaseOfDayTint, dayColor))
        .Field(FIELD(PhaseOfDayTint, nightColor))
        .Field(FIELD(PhaseOfDayTint, includeChildren));
    // The sun inherits riseHour from SkyBodyScript as well, but it is registered for the moon
    // alone, so scene data can move the moon's rise and not the sun's.
    registry.Add<SunScript>("SunScript").Field(FIELD(SunScript, orbitScript));
    registry.Add<MoonScript>("MoonScript")
        .Field(FIELD(MoonScript, orbitScript))
        .Field(FIELD(MoonScript, riseHour));
}

void RegisterSeasons(engine::ComponentRegistry& registry) {
    // Where a WorldSceneController is present, its OnStart calls SetInitialSeason with its own
    // startSeason, whatever currentSeason was given here.
    registry.Add<WorldSeason>("WorldSeason")
        .Field(FIELD(WorldSeason, currentSeason))
        .Method("SetInitialSeason", &WorldSeason::SetInitialSeason);
    registry.Add<SeasonChangeManager>("SeasonChangeManager")
        .Field(FIELD(SeasonChangeManager, overlayTemplate))
        .Field(FIELD(SeasonChangeManager, seasonChangeMusic));
    registry.Add<SeasonTreeBehavior>("SeasonTreeBehavior")
        .Field(FIELD(SeasonTreeBehavior, seasonChangedAudio));
    // One sprite field for each value of Season; a further season would need a field of its own
    // here and in the component.
    registry.Add<SeasonDress>("SeasonDress")
        .Field(FIELD(SeasonDress, springSprite))
        .Field(FIELD(SeasonDress, summerSprite))
        .Field(FIELD(SeasonDress, fallSprite))
        .Field(FIELD(SeasonDress, winterSprite));
    registry.Add<SeasonObservingBackgroundGrass>("SeasonObservingBackgroundGrass");
    registry.Add<SeasonMenuItem>("SeasonMenuItem").Field(FIELD(SeasonMenuItem, season));
    registry.Add<SeasonMenuScript>("SeasonMenuScript")
        .Field(FIELD(SeasonMenuScript, seasonSelectionSpring))
        .Field(FIELD(SeasonMenuScript, seasonSelectionSummer))
        .Field(FIELD(SeasonMenuScript, seasonSelectionFall))
        .Field(FIELD(SeasonMenuScript, seasonSelectionWinter))
        .Method("ToggleMenu", &SeasonMenuScript::ToggleMenu)
        .Method("Appear", &SeasonMenuScript::Appear)
        .Method("Disappear", &SeasonMenuScript::Disappear);
}

void RegisterWeather(engine::ComponentRegistry& registry) {
    // Setting these fields from data does not go through SetWeather, so no observer is told.
    // WeatherEffectScript picks up the starting value by itself, through GetWeather in its
    // OnStart.
    registry.Add<WeatherManager>("WeatherManager")
        .Field(FIELD(WeatherManager, currentWeather))
        .Field(FIELD(WeatherManager, weatherIntensity));
    // Nothing to set: the events follow from two fixed seeds and the order in which the days are
    // generated.
    registry.Add<WeatherForecast>("WeatherForecast");
    // ToggleRain makes no cool-down check of its own; it asks SetRaining for the opposite of the
    // present state.
    registry.Add<WeatherCloudBehavior>("WeatherCloudBehavior")
        .Field(FIELD(WeatherCloudBehavior, rainEmitter))
        .Field(FIELD(WeatherCloudBehavior, rainSound))
        .Method("ToggleRain", &WeatherCloudBehavior::ToggleRain);
    // Either emitter may be left out, as WeatherEffectScript checks each one before using it.
    registry.Add<WeatherEffectScript>("WeatherEffectScript")
        .Field(FIELD(WeatherEffectScript, snowEmitter))
        .Field(FIELD(WeatherEffectScript, leavesEmitter));
    registry.Add<ChangeToWeatherCloudHint>("ChangeToWeatherCloudHint")
        .Field(FIELD(ChangeToWeatherCloudHint, tapSound))
        .Field(FIELD(ChangeToWeatherCloudHint, state))
        .Method("Appear", &ChangeToWeatherCloudHint::Appear)
        .Method("Disappear", &ChangeToWeatherCloudHint::Disappear);
}

void RegisterSceneControllerAndMusic(engine::ComponentRegistry& registry) {
    // startHour and startSeason are applied in OnStart, while clockSpeeds and rainHint are read
    // again when their methods are called. An empty clockSpeeds leaves the clock's speed alone,
    // and CycleClockSpeed then does nothing.
    registry.Add<WorldSceneController>("WorldSceneController")
        .Field(FIELD(WorldSceneController, startHour))
        .Field(FIELD(WorldSceneController, startSeason))
        .Field(FIELD(WorldSceneController, clockSpeeds))
        .Field(FIELD(WorldSceneController, rainHint))
        .Method("SetSunrise", &WorldSceneController::SetSunrise)
        .Method("SetNoon", &WorldSceneController::SetNoon)
        .Method("SetSunset", &WorldSceneController::SetSunset)
        .Method("SetMidnight", &WorldSceneController::SetMidnight)
        .Method("SetHour", &WorldSceneController::SetHour)
        .Method("CycleClockSpeed", &WorldSceneController::CycleClockSpeed)
        .Method("NextSeason", &WorldSceneController::NextSeason)
        .Method("ShowRainHint", &WorldSceneController::ShowRainHint);

    // A WorldSceneController in the scene calls SetState with GAME when it starts, so a state
    // given here may hold only until then.
    registry.Add<BackgroundMusicManager>("BackgroundMusicManager")
        .Field(FIELD(BackgroundMusicManager, mainMenuMusic))
        .Field(FIELD(BackgroundMusicManager, dayMusic))
        .Field(FIELD(BackgroundMusicManager, nightMusic))
        .Field(FIELD(BackgroundMusicManager, initialState))
        .Field(FIELD(BackgroundMusicManager, CurrentState))
        .Field(FIELD(BackgroundMusicManager, gameMusicVolumeMultiplier))
        .Method("SetState", &BackgroundMusicManager::SetState);
    registry.Add<CameraContainingSceneSetup>("CameraContainingSceneSetup")
        .Field(FIELD(CameraContainingSceneSetup, disableWanderAreas));
}

// Registers the clock prop with fields only: data can set it up but has no method to call on it.
void RegisterClockProp(engine::ComponentRegistry& registry) {
    registry.Add<ClockObjectScript>("ClockObjectScript")
        .Field(FIELD(ClockObjectScript, worldTime))
        .Field(FIELD(ClockObjectScript, hourHand))
        .Field(FIELD(ClockObjectScript, minuteHand))
        .Field(FIELD(ClockObjectScript, manualSpeedUpAllowed))
        .Field(FIELD(ClockObjectScript, tapSound))
        .Field(FIELD(ClockObjectScript, hourStartRotationZ))
        .Field(FIELD(ClockObjectScript, minuteStartRotationZ))
        .Field(FIELD(ClockObjectScript, minimumClockSpeedUp))
        .Field(FIELD(ClockObjectScript, maximumClockSpeedUp))
        .Field(FIELD(ClockObjectScript, clockSpeedUpAcceleration))
        .Field(FIELD(ClockObjectScript, clockSpeedUpEnabled));
}

}  // namespace

// The way in from outside: the helpers above sit in an unnamed namespace, so a new group has to be
// called from here or its types stay unknown to scene data. The enums go first, so their names are
// in place before components that may have fields of those types.
void RegisterWorldComponents(engine::ComponentRegistry& registry) {
    RegisterWorldEnums(registry);
    RegisterClockAndDayPhases(registry);
    RegisterSeasons(registry);
    RegisterWeather(registry);
    RegisterSceneControllerAndMusic(registry);
    RegisterClockProp(registry);
}

}  // namespace game
