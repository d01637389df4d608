// The cost of animation in one frame: 20 sun skeletons playing three tracks each and 300 live
// rain particles (drawing apart, which a separate case measures for reference).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/backend/OffscreenDevice.h"
#include "engine/world/World.h"

// Counts heap allocations, so the benchmarks can show that a frame of animation makes none.
// (GCC takes the malloc/free pair of a replaced operator new for a mismatch once it inlines them.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// The count covers the whole process, engine and libraries included, because the operators below
// replace the global ones. It is atomic since an allocation can come from any thread, and
// constant-initialised, so allocations made by static constructors before main find it ready.
std::atomic<long long> gAllocations{0};
}
// Array new ends up here too, as its default form calls this one. A request for zero bytes asks
// malloc for one, since malloc(0) may return null, which would be taken for running out of memory.
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// Compilers may call this sized form instead of the plain one, so both have to hand the memory
// back to free, the partner of the malloc above.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

// Allocations per iteration since `before`.
double AllocationsPerIteration(long long before, const benchmark::State& state) {
    // Call this after the timing loop: 600 allocations over 300 iterations give 2. With no
    // iterations the result is 0 instead of a division by zero.
    return state.iterations()
               ? static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations())
               : 0.0;
}

// The vectors point at components living in the world, and nothing here deletes them. A scene
// built with 0 particles leaves rain empty, so rain[0] needs a positive count.
struct Scene {
    World world;
    std::vector<SkeletonAnimation*> suns;
    std::vector<ParticleSystem*> rain;

    Scene(int skeletons, int particles) : world(Options()) {
        world.log().SetEchoToStderr(false);
        world.log().SetSink([](std::string_view) {});
        for (int i = 0; i < skeletons; ++i) {
            Object* o = world.CreateObject("Sun");
            // Rows of five, two units apart: sun 7 has column 2 and row 1, so it sits at (0, -1).
            o->SetPosition({static_cast<float>(i % 5) * 2 - 4, static_cast<float>(i / 5) * 2 - 3, 0});
            auto* s = o->AddComponent<SkeletonAnimation>();
            s->SetSkeleton("Skeletons/Sun");
            // All three tracks loop, so none runs out however many iterations the benchmark takes.
            s->SetAnimation(1, "glow_rotate", true);
            s->SetAnimation(2, "look_around", true);
            s->SetAnimation(3, "reaction_bounce", true);
            suns.push_back(s);
        }
        if (particles > 0) {
            Object* o = world.CreateObject("Rain");
            o->SetPosition({0, 4, 0});
            auto* ps = o->AddComponent<ParticleSystem>();
            ps->maxParticles = particles;
            ps->startLifetime = {2, 2};
            // With a lifetime of 2 s, 300 particles need 150 births a second to hold their number.
            // This gives 160, which reaches the cap after about 1.9 s, within the 3 s run below.
            ps->rateOverTime = particles / 2.0f + 10;  // keeps the system full
            ps->startSpeed = {3, 4};
            ps->direction = -90;
            ps->spread = 10;
            ps->shapeSize = {8, 0};
            ps->gravity = {0, -2};
            ps->startSize = {0.08f, 0.12f};
            ps->simulationSpace = ParticleSystem::SimulationSpace::WORLD;
            rain.push_back(ps);
        }
        world.Advance(3);  // everything running, the rain at its full count
    }

    // Static because it runs in the constructor's initialiser list, before any member exists.
    static WorldOptions Options() {
        WorldOptions o;
        o.contentDir = GROVE_CONTENT_DIR;
        return o;
    }
};

void BM_AnimFrame(benchmark::State& state) {
    Scene scene(20, 300);
    // Read after the scene is built, so that setup allocations stay out of the result.
    long long before = gAllocations;
    for (auto _ : state) scene.world.Step(1.0f / 60);
    state.counters["allocs"] = AllocationsPerIteration(before, state);
    state.counters["particles"] = scene.rain[0]->particleCount();
    state.counters["skeletons"] = static_cast<double>(scene.suns.size());
}

// The baseline: what a step costs with no suns or rain, to set against BM_AnimFrame.
void BM_EmptyFrame(benchmark::State& state) {
    Scene scene(0, 0);
    long long before = gAllocations;
    for (auto _ : state) scene.world.Step(1.0f / 60);
    state.counters["allocs"] = AllocationsPerIteration(before, state);
}

void BM_Skeletons(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 0);
    long long before = gAllocations;
    // Advances the suns directly, leaving out the rest of the world's step.
    for (auto _ : state)
        for (auto* s : scene.suns) s->Advance(1.0f / 60);
    state.counters["allocs"] = AllocationsPerIteration(before, state);
}

void BM_Particles(benchmark::State& state) {
    Scene scene(0, static_cast<int>(state.range(0)));
    long long before = gAllocations;
    for (auto _ : state) scene.rain[0]->Simulate(1.0f / 60);
    state.counters["allocs"] = AllocationsPerIteration(before, state);
    state.counters["particles"] = scene.rain[0]->particleCount();
}

// The rain counted into a trigger below it, as the rain cloud's area is.
void BM_ParticlesWithTrigger(benchmark::State& state) {
    Scene scene(0, 300);
    // The box covers x from -3 to 3 and y from -3 to -1, in the path of rain starting at y = 4.
    Object* area = scene.world.CreateObject("RainAreaTrigger");
    area->SetPosition({0, -2, 0});
    auto* box = area->AddComponent<BoxCollider2D>();
    box->size = {6, 2};
    box->isTrigger = true;
    scene.rain[0]->SetTriggerColliders({box});
    int entered = 0;
    scene.rain[0]->onParticlesEnteredTrigger.AddListener([&](Collider&, int n) { entered += n; });
    long long before = gAllocations;
    for (auto _ : state) scene.rain[0]->Simulate(1.0f / 60);
    state.counters["allocs"] = AllocationsPerIteration(before, state);
    benchmark::DoNotOptimize(entered);
    state.counters["particles"] = scene.rain[0]->particleCount();
}

// For reference: building and submitting the draws on the software renderer.
void BM_AnimDrawOffscreen(benchmark::State& state) {
    Scene scene(20, 300);
    // The device takes the world's log, so it is declared after the scene and destroyed before it.
    OffscreenDevice device(640, 400, scene.world.log());
    device.SetView(Affine2::OrthoView({0, 0}, 5, 640, 400));
    // Nothing advances in this loop, so every iteration draws the same poses and particles.
    for (auto _ : state) {
        device.BeginFrame({0, 0, 0, 1});
        for (auto* s : scene.suns) s->Draw(device);
        scene.rain[0]->Draw(device);
        device.EndFrame();
    }
}

}  // namespace

BENCHMARK(BM_AnimFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
// The 20 here and the 300 below match BM_AnimFrame, so the parts can be compared with the whole
// frame.
BENCHMARK(BM_Skeletons)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesWithTrigger)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimDrawOffscreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
