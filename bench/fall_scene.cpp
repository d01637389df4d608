// The fall scene's frame at its busiest (drawing apart): five mushrooms standing in the row and
// idling, the basket full with both fill levels shown, the props and the falling leaves. Target:
// under 0.5 ms a frame on one core.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "engine/world/World.h"
#include "game/activities/MushroomBasketGame.h"
#include "game/input/InputController.h"
#include "game/props/BasketScript.h"

namespace {

void BM_FallSceneFullBasketFiveMushrooms(benchmark::State& state) {
    game::InputController::ResetForTests();
    {
        engine::World world(bench_support::ShippedContent());
        bench_support::StartWithoutIntro(world);
        world.scenes().LoadScene("FallActivityScene");
        world.Step(1.0f / 60);
        auto* basket = world.Find("Basket")->GetComponent<game::BasketScript>();
        auto* game = world.Find("MushroomBasketGame")->GetComponent<game::MushroomBasketGame>();
        // Thirty-nine in: both fill levels and the highest limit, but not yet the completion.
        while (basket->ItemsAdded() < 39) basket->OnItemAdded();
        world.Advance(12);  // past the season transition, with all five places taken
        if (game->mushroomCount != 5) state.SkipWithError("the row is not full");
        for (auto _ : state) world.Step(1.0f / 60);
        state.counters["mushrooms"] = game->mushroomCount;
        state.counters["objects"] = static_cast<double>(world.objectCount());
    }
    game::InputController::ResetForTests();
}

}  // namespace

BENCHMARK(BM_FallSceneFullBasketFiveMushrooms)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
