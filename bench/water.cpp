// Water: a pond surface of 200 spring particles with a 400-drop shower pouring over it (the drops
// checked against a trigger area each step), one frame at a time with the mesh rebuilt (drawing
// apart). Target: under 0.3 ms a frame on one core. And the spring scene with the can held over
// the bed, pouring.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/World.h"
#include "game/input/InputController.h"
#include "game/props/WaterSurface.h"
#include "game/props/WaterSurfaceRenderer.h"
#include "game/props/WateringCanScript.h"

namespace {

using namespace engine;

void BM_SurfaceWithShower(benchmark::State& state) {
    World world(bench_support::ShippedContent());
    world.log().SetEchoToStderr(false);
    Object* water = world.CreateObject("Water");
    water->AddComponent<MeshFilter>();
    water->AddComponent<MeshRenderer>();
    auto* surface = water->AddComponent<game::WaterSurface>();
    surface->numberOfParticles = 200;
    water->AddComponent<game::WaterSurfaceRenderer>();
    Object* area = world.CreateObject("Area");
    auto* box = area->AddComponent<BoxCollider2D>();
    box->size = {80, 4};
    box->isTrigger = true;
    Object* shower = world.CreateObject("Shower");
    shower->SetPosition({0, 20, 0});
    auto* ps = shower->AddComponent<ParticleSystem>();
    ps->maxParticles = 400;
    ps->rateOverTime = 400;
    ps->startLifetime = {1, 1};
    ps->startSpeed = {2, 4};
    ps->direction = -90;
    ps->spread = 30;
    ps->shapeSize = {60, 1};
    ps->gravity = {0, -30};
    ps->simulationSpace = ParticleSystem::SimulationSpace::WORLD;
    ps->SetTriggerColliders({box});
    world.Advance(2);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) surface->SplashMiddle(3);
        world.Step(1.0f / 60);
    }
    state.counters["drops"] = ps->particleCount();
}

void BM_SpringScenePouring(benchmark::State& state) {
    game::InputController::ResetForTests();
    {
        World world(bench_support::ShippedContent());
        bench_support::StartWithoutIntro(world);
        world.scenes().LoadScene("SpringActivityScene");
        world.Advance(2);
        Object* can = world.Find("WateringCan");
        Camera* cam = Camera::main(world);
        if (can && cam) {
            world.input().TouchDown(1, cam->WorldToScreenPoint(can->position()).xy());
            world.Step(1.0f / 60);
            world.input().TouchMove(1, cam->WorldToScreenPoint({2, -2, 0}).xy());
            world.Advance(2);
        }
        auto* script = can ? can->GetComponent<game::WateringCanScript>() : nullptr;
        for (auto _ : state) {
            if (script) script->currentFillState = 1;  // pours for as long as it is measured
            world.Step(1.0f / 60);
        }
        world.input().TouchUp(1, {0, 0});
    }
    game::InputController::ResetForTests();
}

}  // namespace

BENCHMARK(BM_SurfaceWithShower)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpringScenePouring)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
