/*
 * Instantiates FindService for each service type here, where the full class definitions are
 * included, so callers need only the header's forward declarations. No result is kept in this
 * file: each call asks again, and callers must handle null.
 */
#include "game/world/WorldServices.h"

#include "game/util/FindService.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

WorldTime* FindWorldTime(engine::World& world) {
    return FindService<WorldTime>(world);
}
WorldTimePhaseOfDay* FindWorldTimePhaseOfDay(engine::World& world) {
    return FindService<WorldTimePhaseOfDay>(world);
}
WorldSeason* FindWorldSeason(engine::World& world) {
    return FindService<WorldSeason>(world);
}
WeatherManager* FindWeatherManager(engine::World& world) {
    return FindService<WeatherManager>(world);
}
BackgroundMusicManager* FindBackgroundMusicManager(engine::World& world) {
    return FindService<BackgroundMusicManager>(world);
}

}  // namespace game
