// 300 circles poured onto a floor, through the engine (each with a sprite beside its body, as the
// game's balls and fruit have) and through plain Box2D with the same bodies, settings and
// substeps, side by side in one loop. Three figures:
//   - the whole run, from the drop until the pile sleeps, per frame;
//   - the awake pile (the first second of the drop), engine over plain;
//   - the sleeping pile, per frame (a resting scene should cost next to nothing).
// Frames are World::Step without a drawing device, so what is measured is physics, contacts and
// the frame's own book-keeping.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"

namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;  // one physics step a frame
constexpr int kSubsteps = 2;    // as the engine runs a 0.02 s step
constexpr int kCircles = 300;
constexpr int kRunFrames = 600;  // the pile is asleep well before 12 s

Vec2 DropPoint(int i) {
    int col = i % 20, row = i / 20;
    float jitter = 0.03f * static_cast<float>((i * 7) % 5);
    return {-9.5f + 1.0f * static_cast<float>(col) + jitter, 1.0f + 1.0f * static_cast<float>(row)};
}
constexpr float kRadius = 0.4f;

class EnginePile {
public:
    explicit EnginePile(bool sprites) {
        engine::WorldOptions options;
        options.contentDir = std::filesystem::temp_directory_path() / "grove-bench-empty";
        world = std::make_unique<engine::World>(options);
        world->log().SetEchoToStderr(false);
        world->log().SetSink([](std::string_view) {});
        auto wall = [&](Vec2 at, Vec2 size) {
            engine::Object* o = world->CreateObject("Wall");
            o->SetPosition({at.x, at.y, 0});
            o->AddComponent<engine::BoxCollider2D>()->size = size;
        };
        wall({0, -0.5f}, {22, 1});
        wall({-10.5f, 10}, {1, 20});
        wall({10.5f, 10}, {1, 20});
        for (int i = 0; i < kCircles; ++i) {
            engine::Object* o = world->CreateObject("Ball");
            Vec2 p = DropPoint(i);
            o->SetPosition({p.x, p.y, 0});
            auto* rb = o->AddComponent<engine::Rigidbody2D>();
            rb->useAutoMass = true;
            rb->angularDrag = 0;
            o->AddComponent<engine::CircleCollider2D>()->radius = kRadius;
            if (sprites) o->AddComponent<engine::SpriteRenderer>()->sprite = "Ball";
        }
    }
    void Frame() { world->Step(kStep); }
    int Awake() const { return world->physics().awakeBodyCount(); }
    std::unique_ptr<engine::World> world;
};

class PlainPile {
public:
    PlainPile() : world({0, -9.81f}) {
        auto wall = [&](Vec2 at, Vec2 half) {
            b2BodyDef def;
            def.position = {at.x, at.y};
            b2PolygonShape box;
            box.SetAsBox(half.x, half.y);
            world.CreateBody(&def)->CreateFixture(&box, 0);
        };
        wall({0, -0.5f}, {11, 0.5f});
        wall({-10.5f, 10}, {0.5f, 10});
        wall({10.5f, 10}, {0.5f, 10});
        for (int i = 0; i < kCircles; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            Vec2 p = DropPoint(i);
            def.position = {p.x, p.y};
            def.angularDamping = 0;
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.friction = 0.4f;
            fd.density = 1;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
    }
    void Frame() {
        for (int k = 0; k < kSubsteps; ++k) world.Step(kStep / kSubsteps, 8, 3);
    }
    int Awake() const {
        int n = 0;
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++n;
        return n;
    }
    b2World world;
};

struct Times {
    double engine = 0, plain = 0;
    int frames = 0;
};

// Runs frames [from, to) of both piles side by side, timing each frame.
void Run(EnginePile& e, PlainPile& p, int from, int to, Times& t) {
    for (int f = from; f < to; ++f) {
        auto t0 = Clock::now();
        e.Frame();
        auto t1 = Clock::now();
        p.Frame();
        auto t2 = Clock::now();
        t.engine += std::chrono::duration<double>(t1 - t0).count();
        t.plain += std::chrono::duration<double>(t2 - t1).count();
        ++t.frames;
    }
}

void Report(benchmark::State& state, const Times& t) {
    state.counters["engine_us"] = t.engine / t.frames * 1e6;
    state.counters["plain_us"] = t.plain / t.frames * 1e6;
    state.counters["engine_over_plain"] = t.engine / t.plain;
}

// The whole run: a fresh pour each iteration, timed frame by frame.
void BM_PourWholeRun(benchmark::State& state) {
    const bool sprites = state.range(0) != 0;
    Times t;
    for (auto _ : state) {
        state.PauseTiming();
        EnginePile e(sprites);
        PlainPile p;
        state.ResumeTiming();
        Run(e, p, 0, kRunFrames, t);
        state.PauseTiming();
        state.counters["engine_awake_at_end"] = e.Awake();
        state.counters["plain_awake_at_end"] = p.Awake();
        state.ResumeTiming();
    }
    Report(state, t);
}

// The pile while it tumbles: the first second after the drop.
void BM_PourAwake(benchmark::State& state) {
    const bool sprites = state.range(0) != 0;
    Times t;
    for (auto _ : state) {
        state.PauseTiming();
        EnginePile e(sprites);
        PlainPile p;
        state.ResumeTiming();
        Run(e, p, 0, 50, t);
    }
    Report(state, t);
}

// Once the pile sleeps: the cost of a frame of a resting scene.
void BM_SleepingPile(benchmark::State& state) {
    const bool sprites = state.range(0) != 0;
    EnginePile e(sprites);
    PlainPile p;
    for (int f = 0; f < kRunFrames; ++f) {
        e.Frame();
        p.Frame();
    }
    Times t;
    for (auto _ : state) Run(e, p, 0, 1, t);
    Report(state, t);
    state.counters["engine_awake"] = e.Awake();
    state.counters["plain_awake"] = p.Awake();
}

}  // namespace

BENCHMARK(BM_PourWholeRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PourAwake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SleepingPile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
