// A headless script that puts many fingers down at the same moment: the whole run (parsing apart),
// from the frame they go down to the frame the last is lifted. It grows in step with the fingers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/app/Script.h"
#include "engine/app/ScriptRunner.h"
#include "engine/world/World.h"

namespace {

void BM_SimultaneousTaps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string text = "[";
    for (int i = 0; i < n; ++i) text += std::string(i ? "," : "") + R"({"at": 0, "do": "tap", "screen": [10, 20]})";
    text += "]";
    std::string error;
    const auto script = engine::ParseScript(text, "taps.json", error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::WorldOptions options;
    options.contentDir = std::filesystem::temp_directory_path() / "grove-bench-empty";
    for (auto _ : state) {
        state.PauseTiming();
        engine::World world(options);
        world.log().SetEchoToStderr(false);
        world.log().SetSink([](std::string_view) {});
        std::ostringstream out;
        engine::ScriptRunner runner(world, *script, out);
        state.ResumeTiming();
        while (!runner.finished()) {
            runner.BeforeFrame();
            world.Step(1.0f / 60);
            runner.AfterFrame();
        }
    }
    state.counters["fingers"] = n;
}

}  // namespace

BENCHMARK(BM_SimultaneousTaps)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
