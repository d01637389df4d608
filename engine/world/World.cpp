#include "engine/world/World.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/RoutineRunner.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/RemoteSettings.h"
#include "engine/storage/Settings.h"
#include "engine/world/EngineComponents.h"

namespace engine {

namespace {
constexpr int kMaxFixedStepsPerFrame = 5;
}  // namespace

World::World(WorldOptions options)
    : ObjectWorld(options.seed, options.screenWidth, options.screenHeight), options_(std::move(options)) {
    if (options_.contentDir.empty()) options_.contentDir = GROVE_CONTENT_DIR;
    // Each service is hung on the object floor as soon as it stands, so the ones made after it
    // (and every component) can find it there.
    tweens_ = std::make_unique<TweenManager>(*this);
    SetService(*tweens_);
    registry_ = std::make_unique<ComponentRegistry>();
    RegisterEngineComponents(*registry_);
    SetService(*registry_);
    resources_ = std::make_unique<Resources>(options_.contentDir, log());
    SetService(*resources_);
    scenes_ = std::make_unique<SceneManager>(*this);
    SetService(*scenes_);
    std::filesystem::path settingsFile, remoteFile;
    if (!options_.dataDir.empty()) {
        settingsFile = options_.dataDir / "settings.json";
        remoteFile = options_.dataDir / "remote-settings.json";
    }
    settings_ = std::make_unique<Settings>(settingsFile, log());
    // Frames do not wait for the disk; the store is written by its end all the same.
    settings_->SetBackgroundWrites(true);
    SetService(*settings_);
    remoteSettings_ = std::make_unique<RemoteSettings>(remoteFile, log());
    SetService(*remoteSettings_);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    SetService(*physics_);
    renderer_ = std::make_unique<RenderSystem>(*this);
    SetService(*renderer_);
    input_ = std::make_unique<InputSystem>(*this);
    SetService(*input_);
    audio_ = std::make_unique<AudioSystem>(options_.contentDir, log());
    SetService(*audio_);
}

World::~World() {
    // Scene content first (its hooks may still reach the services), then the services.
    scenes_->CancelAll();
    TearDownAll();
    tweens_.reset();
    FreeObjects();
}

void World::Advance(float seconds, float dt) {
    // Count frames rather than summing floats, so Advance(1) is always 60 frames of 1/60.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) Step(dt);
}

void World::Step(float dt) {
    Time& clock = time();
    clock.BeginFrame(dt);
    input_->BeginFrame();
    RunPendingStarts();

    fixedAccumulator_ += clock.deltaTime();
    const double fdt = clock.fixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= fdt && steps < kMaxFixedStepsPerFrame) {
        clock.SetInFixedStep(true);
        RunFixedUpdates();
        physics_->Step(static_cast<float>(fdt));
        physics_->DispatchContacts();
        clock.SetInFixedStep(false);
        fixedAccumulator_ -= fdt;
        ++steps;
    }
    if (fixedAccumulator_ >= fdt) fixedAccumulator_ = 0;  // a long frame drops its backlog

    RunPendingStarts();
    RunUpdates();
    routines_->Tick();
    tweens_->Tick();
    RunLateUpdates();

    scenes_->ProcessActivations();
    EndFrame();

    audio_->Advance(dt);
    renderer_->Draw();
}

Object* World::Instantiate(const Template& t, Object* parent) {
    return scenes_->Instantiate(t, parent);
}

Object* World::Instantiate(const Template& t, Vec3 position, Object* parent) {
    Object* o = scenes_->Instantiate(t, parent);
    if (o) o->SetPosition(position);
    return o;
}

void World::ComponentRemoved(Component& c) {
    physics_->OnComponentRemoved(c);
    renderer_->OnComponentRemoved(c);
}

void World::ComponentDestroyed(Component& c) {
    tweens_->KillComponent(c);
}

void World::ObjectTornDown(Object& o) {
    tweens_->KillObject(o);
}

// Every object and component lives in a World (only a World makes an ObjectWorld), so the game
// above the services reaches the whole of it from any of them.
World& Object::world() const {
    return static_cast<World&>(objectWorld());
}
World& Component::world() const {
    return object().world();
}

}  // namespace engine
