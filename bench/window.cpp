// The autoplay road in a real window, through the device the app picks (GL first), frames paced to
// 1/60 s as a 60 Hz screen has them. Needs a display: under Xvfb with Mesa's GL on two cores,
//   taskset -c 0,1 xvfb-run -a -s '-screen 0 1280x800x24' build-bench/bench/bench_window
// GROVE_BENCH_RENDERER=gl|sdl|software picks the device (default: the best that opens).
// GROVE_BENCH_SCENE=Name starts the road at that scene and GROVE_BENCH_SECONDS=N ends it after N
// seconds, for a quick look at one scene.
//
// For each scene on stdout: the first frame after the scene change (the slower of the frame that
// builds it and the next, which draws it first, with its main-thread CPU time), the median and the worst frame once the scene has
// been up for a second, in wall time, and the median main-thread and whole-process CPU time of a
// frame (the process's includes the GL's own drawing threads). Counters: the worst of each figure
// over all scenes.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <time.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BenchWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backend/WindowDevice.h"
#include "engine/storage/RemoteSettings.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/input/InputController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kRoadSeconds = 900;

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Frame {
    double since = 0;  // seconds since the scene began
    double wallMs = 0, threadCpuMs = 0, processCpuMs = 0;
    int index = 0;  // frames since the scene began
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct SceneFigures {
    double first = 0, firstCpu = 0, median = 0, worst = 0, threadCpu = 0, processCpu = 0;
    int frames = 0;
};

void BM_RoadInAWindow(benchmark::State& state) {
    engine::RendererChoice choice = engine::RendererChoice::Best;
    if (const char* r = std::getenv("GROVE_BENCH_RENDERER"); r && !engine::ParseRendererChoice(r, choice)) {
        state.SkipWithError("GROVE_BENCH_RENDERER is not gl, sdl or software");
        return;
    }
    const char* startScene = std::getenv("GROVE_BENCH_SCENE");
    double roadSeconds = kRoadSeconds;
    if (const char* n = std::getenv("GROVE_BENCH_SECONDS")) roadSeconds = std::clamp(std::atof(n), 1.0, kRoadSeconds);
    std::map<std::string, std::vector<Frame>> byScene;
    std::vector<std::string> order;
    std::string chosen;
    bool finished = false;
    for (auto _ : state) {
        game::InputController::ResetForTests();
        const auto outDir = std::filesystem::temp_directory_path() / "grove-bench-window";
        std::filesystem::remove_all(outDir);
        engine::WorldOptions options = bench_support::ShippedContent();
        options.dataDir = outDir / "data";
        options.seed = 1;
        options.screenWidth = 1280;
        options.screenHeight = 800;
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 512 * 1024);  // as the app has it
#endif
        engine::World world(options);
        world.log().SetEchoToStderr(false);
        world.log().SetSink([&chosen](std::string_view line) {
            if (line.starts_with("renderer: ")) chosen = line;
        });
        game::RegisterGameComponents(world.registry());
        world.remoteSettings().SetFloat("REWARD_ON_SCENE_COMPLETE_SHARE", 1);
        engine::WindowOptions wo;
        wo.width = 1280;
        wo.height = 800;
        auto window = engine::OpenWindowDevice(wo, choice, world.log());
        if (!window) {
            state.SkipWithError("no window here (run under xvfb-run)");
            return;
        }
        engine::RenderDevice& device = window->device();
        world.SetScreenSize(device.width(), device.height());
        world.renderer().SetDevice(&device);
        world.audio().SetWaitForClips(false);
        world.renderer().SetWaitForPictures(false);
        world.renderer().ReadPicturesAhead();
        auto* driver = game::AutoplayDriver::Create(world, (outDir / "shots").string(), false);
        if (!world.scenes().LoadScene(startScene ? startScene : "InitScene")) {
            state.SkipWithError("GROVE_BENCH_SCENE is not a scene of the build");
            return;
        }

        std::string scene;
        auto sceneStart = Clock::now();
        int index = 0;
        auto last = Clock::now();
        while (world.time().unscaledTime() < roadSeconds && !driver->finished) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            const auto t0 = Clock::now();
            const double thread0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), process0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
            const double dt = std::clamp(std::chrono::duration<double>(t0 - last).count(), 0.0, 0.1);
            last = t0;
            world.Step(static_cast<float>(world.time().frameCount() == 0 ? kFrameSeconds : dt));
            const auto t1 = Clock::now();
            Frame f;
            f.wallMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
            f.threadCpuMs = CpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0;
            f.processCpuMs = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0;
            const std::string& now = world.scenes().activeSceneName();
            if (now != scene) {
                scene = now;
                sceneStart = t0;
                index = 0;
                if (!byScene.count(scene)) order.push_back(scene);
            }
            f.since = std::chrono::duration<double>(t0 - sceneStart).count();
            f.index = index++;
            byScene[scene].push_back(f);
            // Paced as the app paces a window: the rest of the 1/60 s is waited out.
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
        }
        finished = driver->finished;
        world.renderer().SetDevice(nullptr);
        window.reset();
        std::filesystem::remove_all(outDir);
    }
    game::InputController::ResetForTests();

    std::printf("%s\n", chosen.c_str());
    std::printf("%-28s %8s %10s %8s %8s %10s %10s %7s\n", "scene", "first", "(cpu main)", "median", "worst",
                "cpu main", "cpu all", "frames");
    double firstMax = 0, medianMax = 0, worstMax = 0;
    for (const std::string& name : order) {
        const std::vector<Frame>& frames = byScene[name];
        SceneFigures s;
        std::vector<double> steady, thread, process;
        for (const Frame& f : frames) {
            // A scene can be visited more than once: each visit's first two frames count.
            if (f.index < 2 && f.wallMs > s.first) s.first = f.wallMs, s.firstCpu = f.threadCpuMs;
            if (f.since > 1.0) {
                steady.push_back(f.wallMs);
                thread.push_back(f.threadCpuMs);
                process.push_back(f.processCpuMs);
                s.worst = std::max(s.worst, f.wallMs);
            }
        }
        s.median = Median(steady);
        s.threadCpu = Median(thread);
        s.processCpu = Median(process);
        s.frames = static_cast<int>(frames.size());
        std::printf("%-28s %8.2f %10.2f %8.2f %8.2f %10.2f %10.2f %7d\n", name.c_str(), s.first, s.firstCpu, s.median,
                    s.worst, s.threadCpu, s.processCpu, s.frames);
        firstMax = std::max(firstMax, s.first);
        medianMax = std::max(medianMax, s.median);
        worstMax = std::max(worstMax, s.worst);
        state.counters["first_ms:" + name] = s.first;
    }
    std::fflush(stdout);
    state.counters["first_frame_ms_max"] = firstMax;
    state.counters["steady_median_ms_max"] = medianMax;
    state.counters["worst_frame_ms_max"] = worstMax;
    state.counters["finished"] = finished ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_RoadInAWindow)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
