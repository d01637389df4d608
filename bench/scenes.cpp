// The cost of one frame of each activity scene's frame (drawing apart): the panning camera with
// its way home, the sky with sun and moon on their arcs, the season's grass, drifting clouds, the
// weather effects (snow falling in full in winter, leaves in autumn) and the persistent world
// ticking behind, as the app runs it after the start scene.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/SceneManager.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/input/InputController.h"

namespace {

using namespace engine;

const std::vector<std::string> kScenes = {
    "ForestScene",         "TreeFriendScene",   "RoosterActivityScene",       "ShyFlyScene",
    "WinterActivityScene", "FallActivityScene", "SpringActivityScene",        "SummerActivityScene",
    "NightActivityScene",  "WormActivityScene", "ForestHarvestActivityScene", "WaterActivityScene"};

struct ActivityScene {
    World world;

    explicit ActivityScene(const std::string& scene) : world(bench_support::ShippedContent()) {
        bench_support::StartWithoutIntro(world);
        world.scenes().LoadScene(scene);
        // Past any season transition, with the snow of a winter scene falling in full.
        world.Advance(18);
    }

};

void BM_ActivitySceneFrame(benchmark::State& state) {
    game::InputController::ResetForTests();
    {
        const std::string& name = kScenes[static_cast<size_t>(state.range(0))];
        state.SetLabel(name);
        ActivityScene scene(name);
        for (auto _ : state) scene.world.Step(1.0f / 60);
        state.counters["objects"] = static_cast<double>(scene.world.objectCount());
    }
    game::InputController::ResetForTests();
}

}  // namespace

BENCHMARK(BM_ActivitySceneFrame)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
