// The Grove app: reads the flags, makes the World, picks the backends and runs the frame loop.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/Flags.h"
#include "engine/core/Log.h"
#include "engine/data/DataNode.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/app/ApplicationSetupScript.h"
#include "game/app/PersistentServices.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/input/InputController.h"
#include "game/world/WorldTime.h"

// Fontconfig (under the SVG text of the intro title) keeps its caches until the process ends by
// design; the leak checker of sanitizer builds is told so, and nothing else is excused.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::AppFlags flags;
    std::string error;
    if (!engine::ParseFlags(args, flags, error)) {
        std::cerr << "grove: " << error << "\n(grove --help lists the flags)\n";
        return 2;
    }
    if (flags.help) {
        std::cout << engine::FlagsHelp();
        return 0;
    }

    engine::AppHooks hooks;
    engine::Ref<game::AutoplayDriver> autoplay;  // survives scene loads
    hooks.setUpWorld = [&flags, &autoplay](engine::World& world) {
        game::RegisterGameComponents(world.registry());
        if (auto season = game::SeasonFromName(flags.season)) game::ApplicationSetupScript::firstSeason = *season;
        game::ApplicationSetupScript::DeclareRemoteRanges(world.remoteSettings());
        // With a script the script taps on the road; autoplay plays the scenes it opens by touch.
        if (flags.autoplay)
            autoplay = engine::Ref<game::AutoplayDriver>(
                game::AutoplayDriver::Create(world, "out", !flags.script.empty()));
    };
    hooks.runEnded = [&flags, &autoplay](engine::World&) -> std::optional<int> {
        if (!flags.autoplay) return std::nullopt;
        // A driver that is gone can finish nothing.
        if (!autoplay) return game::AutoplayDriver::kExitSceneNotFinished;
        if (!autoplay->finished) return std::nullopt;
        return autoplay->failed.empty() ? 0 : game::AutoplayDriver::kExitSceneNotFinished;
    };
    hooks.startServices = [](engine::World& world, const std::string& firstScene) {
        game::PersistentServices::Start(world, firstScene);
    };
    hooks.inputEnabled = [] { return game::InputController::IsInputEnabled(); };
    hooks.worldClock = [](engine::World& world) -> std::string {
        auto* clock = world.FindObjectOfType<game::WorldTime>();
        if (!clock) return "";
        game::Clock t = clock->GetTime();
        return engine::Format("{\"day\":", t.dayNumber(), ",\"hour\":", t.hour(), ",\"minute\":", t.minute(),
                              ",\"second\":", t.second(),
                              ",\"dayProgress\":", engine::JsonNumber(t.GetDayProgress()),
                              ",\"speed\":", engine::JsonNumber(clock->GetCurrentClockSpeed()), "}");
    };
    return engine::RunApp(flags, hooks, std::cout);
}
