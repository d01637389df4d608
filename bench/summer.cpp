// The summer scene while the pony is led: a finger held on the meadow walks it ahead and back in
// turn (so it never reaches its stable), with the camera following, the zones and the goal
// looked at, the musical mushrooms and the persistent world ticking behind; once with the rain
// cloud dry, once with its shower falling where the pony passes. Drawing apart.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/InputController.h"

namespace {

using namespace engine;

void LeadThePony(benchmark::State& state, bool raining) {
    game::InputController::ResetForTests();
    {
        World world(bench_support::ShippedContent());
        bench_support::StartWithoutIntro(world);
        world.scenes().LoadScene("SummerActivityScene");
        world.Advance(3);
        if (raining) {
            // A tap on the cloud, as a child gives it.
            Object* cloud = world.Find("RainCloud");
            Camera* camera = Camera::main(world);
            if (!cloud || !camera) {
                state.SkipWithError("no rain cloud or camera");  // the loop below then does not run
            } else {
                const Vec2 at = camera->WorldToScreenPoint(cloud->position()).xy();
                world.input().TouchDown(2, at);
                world.Step(1.0f / 60);
                world.input().TouchUp(2, at);
                world.Advance(1);
            }
        }
        const Vec2 size{static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())};
        const Vec2 start{size.x * 0.3f, size.y * 0.3f};
        world.input().TouchDown(1, start);
        world.Step(1.0f / 60);
        int frame = 0;
        for (auto _ : state) {
            // Four seconds ahead at a walk, then four back: the pony stays on its meadow.
            const bool ahead = (frame / 240) % 2 == 0;
            world.input().TouchMove(1, start + Vec2{size.x * (ahead ? 0.1f : -0.2f), 0});
            world.Step(1.0f / 60);
            ++frame;
        }
        world.input().TouchUp(1, start);
        world.Step(1.0f / 60);
        state.counters["objects"] = static_cast<double>(world.objectCount());
    }
    game::InputController::ResetForTests();
}

void BM_SummerSceneWithPonyLed(benchmark::State& state) {
    LeadThePony(state, false);
}
void BM_SummerSceneWithPonyLedInTheRain(benchmark::State& state) {
    LeadThePony(state, true);
}

}  // namespace

BENCHMARK(BM_SummerSceneWithPonyLed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummerSceneWithPonyLedInTheRain)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
