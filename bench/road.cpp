// The autoplay road of every scene, as `make run` plays it offscreen: the start scene, the menu,
// home, each scene's icon, the scene played to its completion, the overlay and home again.
//
// BM_RoadAsAWindowPlays: scene loads in real time and every frame drawn, as a window has them,
// on a screen that fills no pixels (what a frame costs apart from filling pixels). Figures:
//   - first_frame_ms_max: the slowest first frame of a scene (the frame that builds it and the
//     next, which draws it first); first_frame_ms:<scene> the same for each scene;
//     first_frame_cpu_ms_max the slowest in the main thread's CPU time;
//   - worst_frame_ms: the slowest frame once a scene has been up for a second, leaving out the
//     frames that save a picture (worst_frame_cpu_ms: the same in the main thread's CPU time, which
//     a busy machine's other work does not inflate);
//   - rasterised: pictures rasterised over the whole road;
//   - peak_rss_mb: the process's peak memory at the end (both roads, and the libraries' pages);
//     peak_heap_mb: the most this road held from malloc between two frames.
// BM_RoadHeadless: the run of `make run` itself (fixed frames for loads, pictures saved as
// PNG); wall_s is what it takes, scenes the scenes it reached.
// GROVE_BENCH_TRACE=1 lists each scene's first frames and the frames over 2 ms (wall or CPU) on
// stderr; GROVE_BENCH_TRACE_MS sets another bound.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <thread>

#include "BenchWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/SceneManager.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "engine/storage/RemoteSettings.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/input/InputController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
constexpr int kScreenWidth = 1280, kScreenHeight = 800;
constexpr double kRoadSeconds = 900;  // a bound far beyond the whole road, which ends it itself

// A screen that keeps no pixels: every frame is drawn (pictures rasterised, textures made, draw
// lists built) but no pixel is filled, so a frame's cost is the engine's and not the software
// renderer's.
class NoPixelsDevice : public engine::RenderDevice {
public:
    NoPixelsDevice(int w, int h) : width_(w), height_(h) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    float pixelDensity() const override { return 1; }
    void BeginFrame(engine::Color) override {}
    void EndFrame() override {}
    engine::Image ReadPixels() override { return {}; }
    engine::TextureId CreateTexture(std::string_view key, const engine::Image& image) override {
        if (traceUploads && image.width() * image.height() >= 512 * 512)
            std::fprintf(stderr, "  texture %.*s %dx%d\n", static_cast<int>(key.size()), key.data(), image.width(),
                         image.height());
        sizes_.push_back({image.width(), image.height()});
        keys_.emplace_back(key);
        engine::TextureId id{static_cast<uint32_t>(sizes_.size())};
        if (!key.empty()) byKey_[std::string(key)] = id;
        return id;
    }
    engine::TextureId FindTexture(std::string_view key) const override {
        auto it = byKey_.find(std::string(key));
        return it == byKey_.end() ? engine::TextureId{} : it->second;
    }
    engine::TextureId CreateTargetTexture(std::string_view key, int w, int h) override {
        return CreateTexture(key, engine::Image(w, h));
    }
    // By its key, as a real device does (not a walk over every texture).
    void ReleaseTexture(engine::TextureId t) override {
        if (t.value == 0 || t.value > keys_.size()) return;
        if (auto it = byKey_.find(keys_[t.value - 1]); it != byKey_.end() && it->second == t) byKey_.erase(it);
    }
    void ReleaseAllTextures() override { byKey_.clear(); }
    void TextureSize(engine::TextureId t, int& w, int& h) const override {
        w = h = 0;
        if (t.value > 0 && t.value <= sizes_.size()) {
            w = sizes_[t.value - 1].first;
            h = sizes_[t.value - 1].second;
        }
    }
    void SetTarget(engine::TextureId) override {}
    void Clear(engine::Color) override {}
    void DrawTriangles(std::span<const engine::Vertex>, std::span<const int>, engine::TextureId,
                       engine::BlendMode) override {}
    void DrawQuad(const engine::QuadDraw&) override {}
    void BeginMask(float) override {}
    void BeginMaskedContent(engine::MaskVisibility) override {}
    void EndMask() override {}
    bool traceUploads = false;  // the large textures made, on stderr

private:
    int width_, height_;
    std::vector<std::pair<int, int>> sizes_;
    std::vector<std::string> keys_;
    std::map<std::string, engine::TextureId> byKey_;
};

struct RoadFigures {
    double firstFrameMax = 0, firstFrameCpuMax = 0, worstFrame = 0, worstFrameCpu = 0, wall = 0;
    double peakHeap = 0;  // MB held from malloc between frames, at most
    int scenes = 0;
    int64_t rasterised = 0;
    bool finished = false;
    std::map<std::string, double> firstFrameByScene;  // the slowest of its visits
};

// The main thread's own CPU time: a frame's cost without the time the machine gave to others.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// How often the main thread gave up the CPU: waiting (a lock, the disk) or taken off it by the
// machine's other work. A frame far longer than its CPU time tells which.
struct Switches {
    long waits = 0, preempted = 0;
    Switches operator-(const Switches& o) const { return {waits - o.waits, preempted - o.preempted}; }
};
Switches ThreadSwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

double Seconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The process's memory now.
double RssMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / 1048576.0;
}

// What the program holds from malloc now (all arenas and the large blocks it maps by itself).
double HeapMb() {
#if defined(__GLIBC__)
    const struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.uordblks + mi.hblkhd) / 1048576.0;
#else
    return 0;
#endif
}

RoadFigures Road(bool fixedLoads, const std::filesystem::path& outDir) {
    game::InputController::ResetForTests();
    RoadFigures f;
    {
        std::filesystem::remove_all(outDir);
        engine::WorldOptions options = bench_support::ShippedContent();
        options.dataDir = outDir / "data";
        options.seed = 1;
        options.screenWidth = kScreenWidth;  // the project's screen, as `grove` has it
        options.screenHeight = kScreenHeight;
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 512 * 1024);  // as the app has it
#endif
        engine::World world(options);
        world.log().SetEchoToStderr(false);
        world.log().SetSink([](std::string_view) {});
        game::RegisterGameComponents(world.registry());
        world.remoteSettings().SetFloat("REWARD_ON_SCENE_COMPLETE_SHARE", 1);
        // A window draws every frame (its pixels aside); a headless run those it saves.
        engine::OffscreenDevice offscreen(kScreenWidth, kScreenHeight, world.log());
        NoPixelsDevice screen(kScreenWidth, kScreenHeight);
        screen.traceUploads = std::getenv("GROVE_BENCH_TRACE") != nullptr;
        world.renderer().SetDevice(fixedLoads ? static_cast<engine::RenderDevice*>(&offscreen) : &screen);
        world.renderer().SetDrawEveryFrame(!fixedLoads);
        if (fixedLoads) world.scenes().SetFixedLoadFrames(2);
        if (!fixedLoads) {  // as a window has it
            world.audio().SetWaitForClips(false);
            world.renderer().SetWaitForPictures(false);
            world.renderer().ReadPicturesAhead();
        }
        // What each frame rasterises on the main thread (the trace lists it for first frames).
        std::string frameRasters;
        double frameRasterMs = 0;
        const bool trace = std::getenv("GROVE_BENCH_TRACE") != nullptr;
        const char* traceMsText = std::getenv("GROVE_BENCH_TRACE_MS");
        const double traceMs = traceMsText ? std::atof(traceMsText) : 2.0;
        world.renderer().sprites().SetRasterListener([&](const engine::Sprite& s, double ms) {
            frameRasterMs += ms;
            if (trace) frameRasters += engine::Format(" ", s.path, "@", s.pixelWidth, "x", s.pixelHeight, "(", ms, ")");
        });
        auto* driver = game::AutoplayDriver::Create(world, (outDir / "shots").string(), false);
        const auto start = Clock::now();
        world.scenes().LoadScene("InitScene");

        std::string scene;
        double sceneSince = 0;
        int sinceBuilt = 0;
        while (world.time().unscaledTime() < kRoadSeconds && !driver->finished) {
            const int64_t drawnBefore = world.renderer().framesDrawn();
            frameRasters.clear();
            frameRasterMs = 0;
            const bool loading = world.scenes().pendingLoads() > 0;
            const auto t0 = Clock::now();
            const double cpu0 = ThreadCpuMs();
            const Switches switches0 = ThreadSwitches();
            world.Step(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            const double cpuMs = ThreadCpuMs() - cpu0;
            const Switches switched = ThreadSwitches() - switches0;
            // A window's frames take their 1/60 s while a scene loads in the background: the
            // loader has the time it has there.
            if (!fixedLoads && loading) std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
            const std::string& now = world.scenes().activeSceneName();
            if (const double heap = HeapMb(); heap > f.peakHeap) {
                if (trace && heap > f.peakHeap + 2)
                    std::fprintf(stderr, "  heap up to %.1f MB in %s, frame %d after it started%s\n", heap, now.c_str(),
                                 sinceBuilt, loading ? ", loading the next scene" : "");
                f.peakHeap = heap;
            }
            if (trace) {
                static double highest = 0;
                const double rss = RssMb();
                if (rss > highest + 2) {
                    std::fprintf(stderr, "  rss up to %.1f MB in %s, frame %d after it started (%.1f ms)\n", rss,
                                 now.c_str(), sinceBuilt, ms);
                    highest = rss;
                }
            }
            if (now != scene) {
                if (trace)
                    std::fprintf(stderr, "%s: rss %.1f MB, heap %.1f MB, pictures %.1f MB (%zu), clips %.1f MB (%zu, %zu dropped)\n", now.c_str(),
                                 RssMb(), HeapMb(), world.renderer().sprites().cachedBytes() / 1048576.0,
                                 world.renderer().sprites().cachedCount(), world.audio().clips().bytes() / 1048576.0,
                                 world.audio().clips().size(), world.audio().clips().dropped());
                scene = now;
                sceneSince = world.time().unscaledTime();
                sinceBuilt = 0;
                ++f.scenes;
            }
            if (sinceBuilt++ < 2) {
                f.firstFrameMax = std::max(f.firstFrameMax, ms);
                f.firstFrameCpuMax = std::max(f.firstFrameCpuMax, cpuMs);
                double& sceneFirst = f.firstFrameByScene[now];
                sceneFirst = std::max(sceneFirst, ms);
                if (trace)
                    std::fprintf(stderr, "%s frame %d: %.2f ms (cpu %.2f, waits %ld, preempted %ld), rasterising %.2f ms:%s [%.6f %.6f]\n",
                                 now.c_str(), sinceBuilt, ms, cpuMs, switched.waits, switched.preempted, frameRasterMs,
                                 frameRasters.c_str(), Seconds(t0), Seconds(t0) + ms / 1e3);
            }
            const bool savedPicture = fixedLoads && world.renderer().framesDrawn() != drawnBefore;
            if (!savedPicture && world.time().unscaledTime() - sceneSince > 1.0) {
                f.worstFrame = std::max(f.worstFrame, ms);
                f.worstFrameCpu = std::max(f.worstFrameCpu, cpuMs);
                // The frame's span on the monotonic clock, to pick its samples out of a profile.
                if ((ms > traceMs || cpuMs > traceMs) && trace)
                    std::fprintf(stderr, "%s at %.2f s: %.2f ms (cpu %.2f, waits %ld, preempted %ld), rasterising %.2f ms:%s [%.6f %.6f]\n",
                                 now.c_str(), world.time().unscaledTime() - sceneSince, ms, cpuMs, switched.waits,
                                 switched.preempted, frameRasterMs, frameRasters.c_str(), Seconds(t0), Seconds(t0) + ms / 1e3);
            }
        }
        f.wall = std::chrono::duration<double>(Clock::now() - start).count();
        f.rasterised = world.renderer().sprites().rasterisedCount();
        f.finished = driver->finished;
        world.renderer().SetDevice(nullptr);
    }
    game::InputController::ResetForTests();
    std::filesystem::remove_all(outDir);
    return f;
}

void Report(benchmark::State& state, const RoadFigures& f) {
    state.counters["first_frame_ms_max"] = f.firstFrameMax;
    state.counters["first_frame_cpu_ms_max"] = f.firstFrameCpuMax;
    state.counters["worst_frame_ms"] = f.worstFrame;
    state.counters["worst_frame_cpu_ms"] = f.worstFrameCpu;
    state.counters["wall_s"] = f.wall;
    state.counters["scenes"] = f.scenes;
    state.counters["rasterised"] = static_cast<double>(f.rasterised);
    state.counters["finished"] = f.finished ? 1 : 0;
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.counters["peak_heap_mb"] = f.peakHeap;
    for (const auto& [scene, ms] : f.firstFrameByScene) state.counters["first_frame_ms:" + scene] = ms;
}

void BM_RoadAsAWindowPlays(benchmark::State& state) {
    RoadFigures f;
    for (auto _ : state) f = Road(false, std::filesystem::temp_directory_path() / "grove-bench-road");
    Report(state, f);
}

void BM_RoadHeadless(benchmark::State& state) {
    RoadFigures f;
    for (auto _ : state) f = Road(true, std::filesystem::temp_directory_path() / "grove-bench-road-headless");
    Report(state, f);
}

}  // namespace

BENCHMARK(BM_RoadAsAWindowPlays)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RoadHeadless)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
