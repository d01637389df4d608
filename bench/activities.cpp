// The cost of one frame (drawing apart) of two activity games at their busiest: the night sky's
// ten-star constellation with all ten stars being dragged at once, and the rooster's evening in
// its largest star round, with the rooster running and the persistent world ticking behind.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <cmath>
#include <vector>

#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/activities/RoosterGameFirefly.h"
#include "game/activities/RoosterStarGame.h"
#include "game/activities/StarConstellationGame.h"
#include "game/activities/StarPropScript.h"
#include "game/input/InputController.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

struct Fresh {
    Fresh() {
        game::InputController::ResetForTests();
    }
    ~Fresh() {
        game::InputController::ResetForTests();
    }
};

void BM_NightTenStarsDragged(benchmark::State& state) {
    Fresh fresh;
    World world(bench_support::ShippedContent());
    bench_support::StartWithoutIntro(world);
    world.scenes().LoadScene("NightActivityScene");
    world.Advance(1);
    auto* game = world.FindObjectOfType<game::StarConstellationGame>();
    if (!game) {
        state.SkipWithError("no constellation game");
        return;
    }
    game->StartLevel(3);  // the ten-place swan
    world.Advance(6);     // every star has dropped
    std::vector<Object*> stars;
    for (auto* s : world.FindObjectsOfType<game::StarPropScript>())
        if (!s->object().isDestroying()) stars.push_back(&s->object());
    Camera* camera = Camera::main(world);
    std::vector<Vec2> start;
    for (size_t i = 0; i < stars.size(); ++i) {
        start.push_back(stars[i]->position().xy());
        world.input().TouchDown(static_cast<int>(i) + 1, camera->WorldToScreenPoint(stars[i]->position()).xy());
    }
    world.Step(kFrame);
    float t = 0;
    for (auto _ : state) {
        // Every finger circles slowly over the sky, carrying its star.
        t += kFrame;
        for (size_t i = 0; i < start.size(); ++i) {
            const float a = t + static_cast<float>(i);
            const Vec2 p = start[i] + Vec2{3 * std::cos(a), 8 + 3 * std::sin(a)};
            world.input().TouchMove(static_cast<int>(i) + 1, camera->WorldToScreenPoint({p, 0}).xy());
        }
        world.Step(kFrame);
    }
    state.counters["stars"] = static_cast<double>(stars.size());
}

void BM_RoosterStarRound(benchmark::State& state) {
    Fresh fresh;
    World world(bench_support::ShippedContent());
    bench_support::StartWithoutIntro(world);
    world.scenes().LoadScene("RoosterActivityScene");
    world.Advance(1);
    // Straight to the last star round: the fireflies of the first round fly off.
    for (auto* f : world.FindObjectsOfType<game::RoosterGameFirefly>()) world.Destroy(&f->object());
    auto* stars = world.FindObjectOfType<game::RoosterStarGame>();
    if (!stars) {
        state.SkipWithError("no star game");
        return;
    }
    stars->StartRoundNumber(stars->MaxRounds() - 1);
    world.Advance(4);  // every star has appeared
    for (auto _ : state) world.Step(kFrame);
    state.counters["objects"] = static_cast<double>(world.objectCount());
}

}  // namespace

BENCHMARK(BM_NightTenStarsDragged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoosterStarRound)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
