// The cost of one frame of the home scene hub (drawing apart): three icons with their pictures,
// the reload button riding on the camera, the held stars bobbing (0 or 20 of them) and the
// persistent world ticking behind, as the app runs it after the start scene.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <string_view>

#include "engine/data/SceneManager.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/app/SavedGameState.h"
#include "game/home/HomeSceneAnimated.h"
#include "game/input/InputController.h"
#include "game/util/FindService.h"

namespace {

using namespace engine;

struct Home {
    World world;
    game::HomeSceneAnimated* hub = nullptr;

    explicit Home(int stars) : world(bench_support::ShippedContent()) {
        bench_support::StartWithoutIntro(world);
        game::SavedGameState* saved = game::FindService<game::SavedGameState>(world);
        game::SavedGame record = saved->savedGame();
        record.rewardStarCount = stars;
        saved->SaveGame(record);
        world.scenes().LoadScene("HomeScene");
        world.Advance(6);  // icons up, stars dropped in and bobbing
        hub = world.FindObjectOfType<game::HomeSceneAnimated>();
    }

};

void BM_HomeSceneFrame(benchmark::State& state) {
    game::InputController::ResetForTests();
    {
        Home home(static_cast<int>(state.range(0)));
        for (auto _ : state) home.world.Step(1.0f / 60);
        state.counters["icons"] = static_cast<double>(home.hub ? home.hub->ShownIcons().size() : 0);
        state.counters["objects"] = static_cast<double>(home.world.objectCount());
    }
    game::InputController::ResetForTests();
}

}  // namespace

BENCHMARK(BM_HomeSceneFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
