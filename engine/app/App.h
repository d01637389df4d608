// The app's run: makes the World from the flags, picks the window or the offscreen backend, loads
// the first scene and runs the frame loop (and the headless script, when there is one).
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/app/Flags.h"

namespace engine {

class World;

// What the app brings that the engine cannot know.
struct AppHooks {
    // Registers the game's component types (before the first scene loads).
    std::function<void(World&)> setUpWorld;
    // The game's input switch, for the "inputEnabled" probe.
    std::function<bool()> inputEnabled;
    // The world clock as JSON text for the "time" probe, or "" when there is none.
    std::function<std::string(World&)> worldClock;
    // Called before the first scene when it is not the start scene (named): the game makes the
    // services that the start scene would have made and kept.
    std::function<void(World&, const std::string& firstScene)> startServices;
    // Asked after each frame: an exit code ends the run (autoplay when every scene has been played).
    std::function<std::optional<int>(World&)> runEnded;
};

// Runs until the window closes, the run length is reached, the script ends or quits.
// Exit codes: 0 done, 1 the app could not start, 2 a broken script or a bad flag value, or the
// code `runEnded` gives (3: autoplay could not finish a scene).
// Probes print to `out`; log lines go to stderr.
int RunApp(const AppFlags& flags, const AppHooks& hooks, std::ostream& out);

}  // namespace engine
