// The world changes every activity scene controller is made of: forcing a season, the fast
// clock, midnight, game music and the completion report. The world services are found in the
// World's context (or by a search of the World); a scene opened on its own, with no
// persistent world object, leaves the world as it is.
#pragma once

#include <string_view>

#include "game/app/IconType.h"
#include "game/world/WorldSeason.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace game {

class ActivitySceneWorld {
public:
    ActivitySceneWorld() = delete;

    // Sets the season unless the world is already in it (a second set would replay the
    // transition). Returns whether it changed.
    static bool ForceSeason(engine::Component& controller, Season season);
    // WINTER turns to SPRING; any other season stays.
    static bool WinterBecomesSpring(engine::Component& controller);
    static void SetFastClock(engine::Component& controller);
    static void NormalizeClock(engine::Component& controller);
    static void SetMidnight(engine::Component& controller);
    static void SetGameMusic(engine::Component& controller);
    // The current season; SUMMER (the start-up season) when there is no world.
    static Season CurrentSeason(engine::World& world);

    // Reports the scene's completion to the completion manager on the "SceneConfig" object;
    // a scene without one is a content error, logged.
    static void ReportCompletion(engine::Component& controller, IconType sceneType);

    // One plain line per controller when the world services are missing.
    static void NoteNoWorld(engine::Component& controller, std::string_view service);
};

}  // namespace game
