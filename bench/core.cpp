// The cost of one frame of the engine core: objects whose components update every frame,
// running tweens and waiting routines (drawing and physics apart).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/anim/TweenManager.h"
#include "engine/world/World.h"

namespace {

class Spinner : public engine::Component {
public:
    float speed = 10;
    void Update() override {
        object().SetLocalRotation(object().localRotation() + speed * world().time().deltaTime());
    }
};

engine::Routine WaitLong() { co_await engine::Seconds(1e6f); }

void BM_CoreFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::WorldOptions options;
    options.contentDir = std::filesystem::temp_directory_path() / "grove-bench-empty";
    engine::World world(options);
    world.log().SetEchoToStderr(false);
    world.log().SetSink([](std::string_view) {});
    for (int i = 0; i < n; ++i) {
        engine::Object* o = world.CreateObject("O");
        auto* s = o->AddComponent<Spinner>();
        s->StartRoutine(WaitLong());
        // Long tweens so that every one of them runs during the measurement.
        engine::Tween::MoveX(*o, 100, 1e6f);
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["objects"] = n;
}

}  // namespace

BENCHMARK(BM_CoreFrame)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
