// One physics step of a pile of 300 dynamic bodies with ten touches in flight (kinematic bodies
// dragged through the pile every frame), once through the engine (World, components, contact
// book-keeping, pose write-back) and once through plain Box2D with the same bodies, settings and
// substeps. The difference is the engine's own cost; the target is at most 25% over Box2D.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"

namespace {

using engine::Vec2;

constexpr float kStep = 0.02f;
constexpr int kSubsteps = 2;  // as the engine runs a 0.02 s step
constexpr int kBodies = 300;
constexpr int kTouches = 10;
constexpr int kSettleSteps = 150;

struct BodyPlan {
    Vec2 position;
    bool circle;
    float size;  // radius, or half the side of a square
};
struct WallPlan {
    Vec2 position, half;
};

// A box 24 wide holding the pile: 15 columns of alternating balls and crates.
std::vector<WallPlan> Walls() {
    return {{{0, -0.5f}, {13, 0.5f}}, {{-12.5f, 15}, {0.5f, 15}}, {{12.5f, 15}, {0.5f, 15}}};
}

std::vector<BodyPlan> Pile() {
    std::vector<BodyPlan> out;
    for (int i = 0; i < kBodies; ++i) {
        int col = i % 15, row = i / 15;
        float jitter = 0.05f * static_cast<float>((i * 7) % 5);
        out.push_back(
            {{-10.5f + 1.5f * static_cast<float>(col) + jitter, 0.6f + 1.1f * static_cast<float>(row)},
             i % 2 == 0,
             i % 2 == 0 ? 0.45f : 0.4f});
    }
    return out;
}

// Where touch i is at time t: a slow circle through the lower part of the pile.
Vec2 TouchAt(int i, double t) {
    float cx = -9.0f + 2.0f * static_cast<float>(i), cy = 4.0f;
    float a = static_cast<float>(t * (0.8 + 0.1 * i)) + static_cast<float>(i);
    return {cx + 1.5f * std::cos(a), cy + 2.5f * std::sin(a)};
}

class EngineScene {
public:
    EngineScene() {
        engine::WorldOptions options;
        options.contentDir = std::filesystem::temp_directory_path() / "grove-bench-empty";
        world = std::make_unique<engine::World>(options);
        world->log().SetEchoToStderr(false);
        world->log().SetSink([](std::string_view) {});
        for (auto& w : Walls()) {
            engine::Object* o = world->CreateObject("Wall");
            o->SetPosition({w.position.x, w.position.y, 0});
            o->AddComponent<engine::BoxCollider2D>()->size = w.half * 2;
        }
        for (auto& b : Pile()) {
            engine::Object* o = world->CreateObject("Body");
            o->SetPosition({b.position.x, b.position.y, 0});
            auto* rb = o->AddComponent<engine::Rigidbody2D>();
            rb->useAutoMass = true;  // density times area, as plain Box2D weighs them
            rb->angularDrag = 0;
            if (b.circle)
                o->AddComponent<engine::CircleCollider2D>()->radius = b.size;
            else
                o->AddComponent<engine::BoxCollider2D>()->size = {2 * b.size, 2 * b.size};
        }
        for (int i = 0; i < kTouches; ++i) {
            engine::Object* o = world->CreateObject("Touch");
            Vec2 p = TouchAt(i, 0);
            o->SetPosition({p.x, p.y, 0});
            auto* rb = o->AddComponent<engine::Rigidbody2D>();
            rb->bodyType = engine::Rigidbody2D::BodyType::KINEMATIC;
            o->AddComponent<engine::CircleCollider2D>()->radius = 0.6f;
            touches.push_back(rb);
        }
        for (int i = 0; i < kSettleSteps; ++i) Frame();
    }

    // One frame of exactly one physics step: the touches move, then the World steps.
    void Frame() {
        time += kStep;
        for (int i = 0; i < kTouches; ++i) touches[static_cast<size_t>(i)]->MovePosition(TouchAt(i, time));
        world->Step(kStep);
    }
    // The physics part of that frame alone.
    void PhysicsStep() {
        time += kStep;
        for (int i = 0; i < kTouches; ++i) touches[static_cast<size_t>(i)]->MovePosition(TouchAt(i, time));
        world->physics().Step(kStep);
        world->physics().DispatchContacts();
    }

    std::unique_ptr<engine::World> world;
    std::vector<engine::Rigidbody2D*> touches;
    double time = 0;
};

class PlainScene {
public:
    PlainScene() : world({0, -9.81f}) {
        for (auto& w : Walls()) {
            b2BodyDef def;
            def.position = {w.position.x, w.position.y};
            b2PolygonShape box;
            box.SetAsBox(w.half.x, w.half.y);
            world.CreateBody(&def)->CreateFixture(&box, 0);
        }
        for (auto& b : Pile()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {b.position.x, b.position.y};
            def.angularDamping = 0;
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fd;
            fd.friction = 0.4f;
            fd.density = 1;
            b2CircleShape circle;
            b2PolygonShape box;
            if (b.circle) {
                circle.m_radius = b.size;
                fd.shape = &circle;
            } else {
                box.SetAsBox(b.size, b.size);
                fd.shape = &box;
            }
            body->CreateFixture(&fd);
        }
        for (int i = 0; i < kTouches; ++i) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            Vec2 p = TouchAt(i, 0);
            def.position = {p.x, p.y};
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.6f;
            body->CreateFixture(&circle, 1);
            touches.push_back(body);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    void Step() {
        time += kStep;
        for (int i = 0; i < kTouches; ++i) {
            b2Body* t = touches[static_cast<size_t>(i)];
            Vec2 target = TouchAt(i, time);
            t->SetLinearVelocity(
                {(target.x - t->GetPosition().x) / kStep, (target.y - t->GetPosition().y) / kStep});
        }
        for (int k = 0; k < kSubsteps; ++k) world.Step(kStep / kSubsteps, 8, 3);
        for (b2Body* t : touches) t->SetLinearVelocity({0, 0});
    }

    int Awake() const {
        int n = 0;
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++n;
        return n;
    }

    b2World world;
    std::vector<b2Body*> touches;
    double time = 0;
};

void BM_PlainBox2D(benchmark::State& state) {
    PlainScene scene;
    for (auto _ : state) scene.Step();
    state.counters["awake"] = scene.Awake();
    state.counters["contacts"] = scene.world.GetContactCount();
}

void BM_EnginePhysicsStep(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) scene.PhysicsStep();
    state.counters["awake"] = scene.world->physics().awakeBodyCount() - kTouches;
    state.counters["touching"] = scene.world->physics().touchingPairCount();
}

void BM_EngineFrame(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) scene.Frame();
    state.counters["awake"] = scene.world->physics().awakeBodyCount() - kTouches;
}

// Both side by side in one loop, so drift in the machine hits them alike; reports the
// engine's whole frame against Box2D's step.
void BM_EngineOverPlain(benchmark::State& state) {
    EngineScene engineScene;
    PlainScene plainScene;
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engineScene.Frame();
        auto t1 = Clock::now();
        plainScene.Step();
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["plain_us"] = plainSeconds / n * 1e6;
    state.counters["overhead_pct"] = (engineSeconds / plainSeconds - 1) * 100;
    state.counters["engine_awake"] = engineScene.world->physics().awakeBodyCount() - kTouches;
    state.counters["plain_awake"] = plainScene.Awake();
}

}  // namespace

BENCHMARK(BM_PlainBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineOverPlain)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
