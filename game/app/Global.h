// Static references to the world services of the persistent world object, filled when that
// object starts and fixed for the rest of the run. One set per process. Game code does not read
// them directly: the Find functions of game/world/WorldServices.h use them when they point into
// the World asked about, and search that World otherwise.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class WorldTime;
class WorldTimePhaseOfDay;
class WeatherManager;
class WorldSeason;
class SceneChangeManager;
class BackgroundMusicManager;
class SavedGameState;

// Sits on the persistent world object beside the services. The references read as empty once
// their World is gone.
class Global : public engine::Component {
public:
    static inline engine::Ref<WorldTime> worldTime;
    static inline engine::Ref<WorldTimePhaseOfDay> worldTimePhaseOfDay;
    static inline engine::Ref<WeatherManager> weatherManager;
    static inline engine::Ref<WorldSeason> worldSeason;
    static inline engine::Ref<SceneChangeManager> sceneChangeManager;
    static inline engine::Ref<BackgroundMusicManager> backgroundMusicManager;
    static inline engine::Ref<SavedGameState> savedGameState;

    // Marks its object to survive scene loads and fills the references; the music manager is
    // taken from the object named "GameMusic".
    void OnStart() override;

    // Empties every reference and puts back the first season (tests call it in their fixture).
    static void Reset();
};

}  // namespace game
