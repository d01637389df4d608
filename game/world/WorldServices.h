// Finds the world services of the persistent world object from anywhere in a World. Game code
// reaches them only through these (game/util/FindService.h): each asks about the World it is
// given, so two worlds (as in tests) never see each other's, and the World's context, filled by
// Global, makes the usual case a check. The app's services are found beside their classes.
#pragma once

namespace engine {
class World;
}

namespace game {

class WorldTime;
class WorldTimePhaseOfDay;
class WorldSeason;
class WeatherManager;
class BackgroundMusicManager;

// The first active one in the World, or null.
WorldTime* FindWorldTime(engine::World& world);
WorldTimePhaseOfDay* FindWorldTimePhaseOfDay(engine::World& world);
WorldSeason* FindWorldSeason(engine::World& world);
WeatherManager* FindWeatherManager(engine::World& world);
BackgroundMusicManager* FindBackgroundMusicManager(engine::World& world);

}  // namespace game
