// Finds the world services of the persistent world object from anywhere in a World.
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
