// The cost of one frame of the home scene hub (drawing apart): three icons with their pictures,
// the reload button riding on the camera, the held stars bobbing (0 or 20 of them) and the
// persistent world ticking behind, as the app runs it after the start scene.
#include <benchmark/benchmark.h>

#include <string_view>

#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "game/GameComponents.h"
#include "game/app/Global.h"
#include "game/app/SavedGameState.h"
#include "game/home/HomeSceneAnimated.h"
#include "game/input/InputController.h"

namespace {

using namespace engine;

struct Home {
    World world;
    game::HomeSceneAnimated* hub = nullptr;

    explicit Home(int stars) : world(Options()) {
        world.log().SetEchoToStderr(false);
        world.log().SetSink([](std::string_view) {});
        game::RegisterGameComponents(world.registry());
        world.scenes().LoadScene("InitScene");
        // The intro would hold a load of the menu; the hub is what is measured.
        if (Object* intro = world.Find("Intro")) {
            intro->SetActive(false);
            world.Destroy(intro);
        }
        world.Step(1.0f / 60);
        game::SavedGame record = game::Global::savedGameState->savedGame();
        record.rewardStarCount = stars;
        game::Global::savedGameState->SaveGame(record);
        world.scenes().LoadScene("HomeScene");
        world.Advance(6);  // icons up, stars dropped in and bobbing
        hub = world.FindObjectOfType<game::HomeSceneAnimated>();
    }

    static WorldOptions Options() {
        WorldOptions o;
        o.contentDir = GROVE_CONTENT_DIR;
        return o;
    }
};

void BM_HomeSceneFrame(benchmark::State& state) {
    game::Global::Reset();
    game::InputController::ResetForTests();
    {
        Home home(static_cast<int>(state.range(0)));
        for (auto _ : state) home.world.Step(1.0f / 60);
        state.counters["icons"] = static_cast<double>(home.hub ? home.hub->ShownIcons().size() : 0);
        state.counters["objects"] = static_cast<double>(home.world.objectCount());
    }
    game::Global::Reset();
    game::InputController::ResetForTests();
}

}  // namespace

BENCHMARK(BM_HomeSceneFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
