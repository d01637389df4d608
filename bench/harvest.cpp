// The forest harvest's frame (drawing apart) while the truck pushes a full load: all the trees
// piled against its blade, its wheels held at full forward spin. Every 1.5 s the truck and the
// load are put back where they began, so the push never runs out. Target: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <utility>
#include <vector>

#include "engine/data/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/activities/TruckScript.h"
#include "game/input/InputController.h"

namespace {

using namespace engine;

void BM_ForestHarvestTruckPushingTrees(benchmark::State& state) {
    game::InputController::ResetForTests();
    {
        World world(bench_support::ShippedContent());
        bench_support::StartWithoutIntro(world);
        world.scenes().LoadScene("ForestHarvestActivityScene");
        world.Advance(5);  // past the first run of the driving guide
        auto* truck = world.FindObjectOfType<game::TruckScript>();
        // The load: the trees piled up in front of the blade.
        std::vector<std::pair<Ref<Object>, Vec3>> poses;
        float y = -7.07f;
        for (Object* tree : world.FindAllWithTag("ForestHarvestableTree")) {
            poses.emplace_back(Ref<Object>(tree), Vec3{-39.5f, y, 0});
            y += 0.8f;
        }
        for (const char* part : {"Truck/Hull", "Truck/BackWheel", "Truck/FrontWheel"}) {
            Object* o = world.Find(part);
            poses.emplace_back(Ref<Object>(o), o->position());
        }
        auto putBack = [&] {
            for (auto& [ref, at] : poses) {
                Object* o = ref.get();
                if (!o) continue;
                o->SetPosition(at);
                o->SetRotation(0);
                if (auto* body = o->GetComponent<Rigidbody2D>()) {
                    body->SetVelocity({0, 0});
                    body->SetAngularVelocity(0);
                }
            }
        };
        putBack();
        truck->constantAngularVelocity = -game::TruckScript::kMaxForwardSpin;
        int frame = 0;
        for (auto _ : state) {
            if (++frame % 90 == 0) {
                state.PauseTiming();
                putBack();
                state.ResumeTiming();
            }
            world.Step(1.0f / 60);
        }
        state.counters["trees"] = static_cast<double>(world.FindAllWithTag("ForestHarvestableTree").size());
    }
    game::InputController::ResetForTests();
}

}  // namespace

BENCHMARK(BM_ForestHarvestTruckPushingTrees)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
