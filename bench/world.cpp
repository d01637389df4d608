// The cost of one frame of the living world while a season transition runs: the clock racing,
// observers told the progress, the music fading, 20 suns on their arcs with their skeletons
// playing, and 300 live rain particles (drawing apart).
#include <benchmark/benchmark.h>

#include <string_view>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/input/InputController.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/OrbitScript.h"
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

// A world built once and stepped many times. The constructor puts together the services, camera,
// music, overlay, sky, suns and weather, then starts the first transition; Frame() keeps one going
// and advances the world. The plain pointers are what AddComponent returned, kept so that Frame()
// and the counters can reach those components, and nothing here deletes them.
struct LivingWorld {
    World world;
    game::WorldSeason* season = nullptr;
    game::SeasonChangeManager* manager = nullptr;
    // Stays null when no particles are asked for, so check it before use.
    ParticleSystem* rain = nullptr;
    // Counts the SetSeason calls: one from the constructor, then one for each time Frame() finds
    // no transition running.
    int transitions = 0;

    LivingWorld(int skeletons, int particles) : world(Options()) {
        world.log().SetEchoToStderr(false);
        // The sink drops each line, which keeps log output out of the timings.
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
            // Each sun gets its own radius: with 20 of them they run from 5 to 6.9, so the arcs
            // differ.
            o->AddComponent<game::OrbitScript>()->orbitRadius = 5 + static_cast<float>(i) * 0.1f;
            auto* s = o->AddComponent<SkeletonAnimation>();
            s->SetSkeleton("Sky/SunSkeleton");
            o->AddComponent<game::SunScript>()->OnCreate();  // its animations, now that the skeleton is set
        }

        // The weather effects take part in the transition with their own (idle) snow.
        Object* effects = world.CreateObject("WeatherEffects");
        Object* snowObject = world.CreateObject("Snow", effects);
        snowObject->AddComponent<ParticleSystem>()->maxParticles = 50;
        effects->AddComponent<game::WeatherEffectScript>()->snowEmitter = snowObject;

        // A rain cloud's rain, kept full.
        if (particles > 0) {
            Object* rainObject = world.CreateObject("Rain");
            rainObject->SetPosition({0, 4, 0});
            rain = rainObject->AddComponent<ParticleSystem>();
            rain->maxParticles = particles;
            rain->startLifetime = {2, 2};
            // The rate must outrun the deaths to hold the count at the cap. For 300 particles
            // living 2 s it is 300 / 2 + 10 = 160 a second, which alone would sustain 320, so
            // maxParticles is the limit. Filling takes about 1.9 s, within the Advance(3) below.
            rain->rateOverTime = particles / 2.0f + 10;
            rain->startSpeed = {3, 4};
            rain->direction = -90;
            rain->shapeSize = {8, 0};
            rain->simulationSpace = ParticleSystem::SimulationSpace::WORLD;
        }

        world.Step(1.0f / 60);
        clock->SetClockSpeed(game::WorldTime::FAST_CLOCK_SPEED);
        clock->ReloadObservers();
        // The starting season has to differ from the one set next, so that there is a change from
        // fall to winter to run.
        season->SetInitialSeason(game::Season::FALL);
        season->SetSeason(game::Season::WINTER);
        transitions = 1;
        world.Advance(3);  // the rain at its full count, the clock at its fastest
    }

    // The check comes before the step, so a transition that ended in the previous frame is
    // followed by a new request before time moves on. The check and the request are part of the
    // measured time.
    void Frame() {
        // Keep a transition running throughout.
        if (!manager->isTransitioning()) {
            season->SetSeason(game::Season::WINTER);
            ++transitions;
        }
        // A fixed step: each iteration simulates the same 1/60 s however fast the machine runs.
        world.Step(1.0f / 60);
    }

    // Static because it is called in the initializer of world, before the other members are set.
    // GROVE_CONTENT_DIR has to be defined by the build.
    static WorldOptions Options() {
        WorldOptions o;
        o.contentDir = GROVE_CONTENT_DIR;
        return o;
    }
};

// The first argument is the number of suns, the second the rain's particle cap. The library may
// call this several times while it settles on an iteration count, and each call builds a new
// world. The input state is reset around it because it outlives a single world.
void BM_WorldFrameDuringSeasonTransition(benchmark::State& state) {
    game::InputController::ResetForTests();
    LivingWorld w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Half a simulated second of unmeasured frames, so that first-time work stays out of the loop
    // below.
    for (int i = 0; i < 30; ++i) w.Frame();
    for (auto _ : state) w.Frame();
    state.counters["skeletons"] = static_cast<double>(state.range(0));
    state.counters["particles"] = w.rain ? w.rain->particleCount() : 0;
    // Includes the request made by the constructor and those of the warm-up frames.
    state.counters["transitions"] = w.transitions;
    game::InputController::ResetForTests();
}

}  // namespace

// The run with 0 suns and 0 particles is the baseline; its difference from the 20 and 300 run is
// what the suns and the rain add to a frame.
BENCHMARK(BM_WorldFrameDuringSeasonTransition)->Args({0, 0})->Args({20, 300})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
