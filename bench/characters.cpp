// Characters: 50 skeleton animals wandering their area and going for food in one scene (drawing
// apart; the target is under 0.3 ms a frame on one core), and the lookup of every component of an
// interface, which feeding does every frame while a character is hungry: its cost follows what it
// returns, not how many components the scene holds.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/characters/FeedingBehavior.h"
#include "game/characters/FoodPileScript.h"
#include "game/characters/IEatableObject.h"
#include "game/characters/WalkingBehavior.h"
#include "game/input/InputController.h"

namespace {

using namespace engine;

struct Forest {
    World world;
    explicit Forest(int characters, int food) : world(bench_support::ShippedContent()) {
        bench_support::StartWithoutIntro(world);
        Object* area = world.CreateObject("WalkWanderArea");
        area->AddComponent<SpriteRenderer>()->size = {80, 2};
        for (int i = 0; i < food; ++i) {
            Object* f = world.CreateObject("Food");
            f->SetPosition({-40.0f + 80.0f * static_cast<float>(i) / static_cast<float>(food), 0, 0});
            f->AddComponent<CircleCollider2D>()->radius = 0.5f;
            auto* pile = f->AddComponent<game::FoodPileScript>();
            pile->regrowSeconds = 6;
        }
        for (int i = 0; i < characters; ++i) {
            Object* c = world.CreateObject("Hedgehog");
            c->SetPosition({-40.0f + 80.0f * static_cast<float>(i) / static_cast<float>(characters), 0, 0});
            auto* skeleton = c->AddComponent<SkeletonAnimation>();
            skeleton->skeleton = "Skeletons/Hedgehog";
            skeleton->initialAnimation = "idle";
            skeleton->SetSkeleton(skeleton->skeleton);
            skeleton->SetAnimation(0, "idle", true);
            auto* walker = c->AddComponent<game::WalkingBehavior>();
            walker->wanderArea = Ref<Object>(area);
            walker->initiallyWandering = true;
            auto* feeding = c->AddComponent<game::FeedingBehavior>();
            feeding->currentFeedState = i % 2 ? game::FeedingBehavior::FeedState::HUNGRY
                                              : game::FeedingBehavior::FeedState::NORMAL;
            feeding->needAgainSeconds = 4;
        }
        // Past the first wander pause, with meals eaten and food growing back.
        world.Advance(20);
    }
};

void BM_CharactersWanderAndFeed(benchmark::State& state) {
    game::InputController::ResetForTests();
    {
        Forest forest(static_cast<int>(state.range(0)), 10);
        for (auto _ : state) forest.world.Step(1.0f / 60);
        state.counters["objects"] = static_cast<double>(forest.world.objectCount());
    }
    game::InputController::ResetForTests();
}

// A stand-in edible, to vary how many the lookup finds.
struct Crumb : Component, game::IEatableObject {
    bool IsEdible() const override { return true; }
    Collider* GetEatableCollider() const override { return nullptr; }
    Object& GetEatableTransform() const override { return object(); }
};

// range(0) components in the scene, range(1) of them edible.
void BM_InterfaceLookup(benchmark::State& state) {
    World world(bench_support::ShippedContent());
    world.log().SetEchoToStderr(false);
    const int total = static_cast<int>(state.range(0));
    const int edible = static_cast<int>(state.range(1));
    for (int i = 0; i < total; ++i) {
        Object* o = world.CreateObject("Thing");
        if (i < edible)
            o->AddComponent<Crumb>();
        else
            o->AddComponent<SpriteRenderer>();
    }
    world.Step(1.0f / 60);
    std::vector<game::IEatableObject*> found;
    for (auto _ : state) {
        world.FindObjectsOfType(found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}

}  // namespace

BENCHMARK(BM_CharactersWanderAndFeed)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterfaceLookup)->Args({1000, 10})->Args({10000, 10})->Args({10000, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
