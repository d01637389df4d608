// The cost of one frame of the living world while a season transition runs: the clock racing,
// observers told the progress, the music fading, 20 suns on their arcs with their skeletons
// playing, and 300 live snow particles (drawing apart).
#include <benchmark/benchmark.h>

#include <string_view>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "game/GameComponents.h"
#include "game/app/BackgroundMusicManager.h"
#include "game/characters/OrbitScript.h"
#include "game/input/InputController.h"
#include "game/world/SeasonChangeManager.h"
#include "game/world/SunScript.h"
#include "game/world/WeatherEffectScript.h"
#include "game/world/WeatherManager.h"
#include "game/world/WorldSeason.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimeGraphicsManager.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace {

using namespace engine;

struct LivingWorld {
    World world;
    game::WorldSeason* season = nullptr;
    game::SeasonChangeManager* manager = nullptr;
    ParticleSystem* snow = nullptr;

    LivingWorld(int skeletons, int particles) : world(Options()) {
        world.log().SetEchoToStderr(false);
        world.log().SetSink([](std::string_view) {});
        game::RegisterGameComponents(world.registry());

        Object* services = world.CreateObject("World");
        auto* clock = services->AddComponent<game::WorldTime>();
        services->AddComponent<game::WorldTimePhaseOfDay>();
        services->AddComponent<game::WeatherManager>();
        season = services->AddComponent<game::WorldSeason>();

        Object* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();

        Object* musicObject = world.CreateObject("GameMusic");
        auto* music = musicObject->AddComponent<game::BackgroundMusicManager>();
        music->dayMusic = world.CreateObject("Day", musicObject)->AddComponent<AudioSource>();
        music->nightMusic = world.CreateObject("Night", musicObject)->AddComponent<AudioSource>();
        music->mainMenuMusic = world.CreateObject("Menu", musicObject)->AddComponent<AudioSource>();

        Object* change = world.CreateObject("SeasonChange");
        manager = change->AddComponent<game::SeasonChangeManager>();
        manager->overlayTemplate = world.resources().LoadTemplate("Seasons/SeasonChangeOverlay");
        auto* seasonMusic = change->AddComponent<AudioSource>();
        manager->seasonChangeMusic = seasonMusic;

        Object* sky = world.CreateObject("Sky");
        auto* graphics = sky->AddComponent<game::WorldTimeGraphicsManager>();
        graphics->skyBackground = sky;

        for (int i = 0; i < skeletons; ++i) {
            Object* o = world.CreateObject("Sun");
            o->AddComponent<game::OrbitScript>()->orbitRadius = 5 + static_cast<float>(i) * 0.1f;
            auto* s = o->AddComponent<SkeletonAnimation>();
            s->SetSkeleton("Sky/SunSkeleton");
            o->AddComponent<game::SunScript>()->OnCreate();  // its animations, now that the skeleton is set
        }

        Object* effects = world.CreateObject("WeatherEffects");
        Object* snowObject = world.CreateObject("Snow", effects);
        snowObject->SetPosition({0, 6, 0});
        snow = snowObject->AddComponent<ParticleSystem>();
        snow->maxParticles = particles;
        snow->startLifetime = {10, 10};
        snow->startSpeed = {0.8f, 1.2f};
        snow->direction = -90;
        snow->spread = 40;
        snow->shapeSize = {20, 0.2f};
        snow->simulationSpace = ParticleSystem::SimulationSpace::WORLD;
        auto* fx = effects->AddComponent<game::WeatherEffectScript>();
        fx->snowEmitter = snowObject;

        world.Step(1.0f / 60);
        clock->SetClockSpeed(game::WorldTime::FAST_CLOCK_SPEED);
        clock->ReloadObservers();
        season->SetInitialSeason(game::Season::FALL);
        season->SetSeason(game::Season::WINTER);
        world.Advance(5.5f);  // past 0.8: snowing, the system filling
        snow->rateOverTime = static_cast<float>(particles);  // keeps it full from here on
    }

    void Frame() {
        // Keep a transition running throughout.
        if (!manager->isTransitioning()) season->SetSeason(game::Season::WINTER);
        world.Step(1.0f / 60);
    }

    static WorldOptions Options() {
        WorldOptions o;
        o.contentDir = GROVE_CONTENT_DIR;
        return o;
    }
};

void BM_WorldFrameDuringSeasonTransition(benchmark::State& state) {
    game::InputController::ResetForTests();
    LivingWorld w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 30; ++i) w.Frame();
    for (auto _ : state) w.Frame();
    state.counters["skeletons"] = static_cast<double>(state.range(0));
    state.counters["particles"] = w.snow->particleCount();
    game::InputController::ResetForTests();
}

}  // namespace

BENCHMARK(BM_WorldFrameDuringSeasonTransition)->Args({0, 0})->Args({20, 300})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
