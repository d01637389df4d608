// The World owns everything of one running game: the loaded scene and the objects that survive
// scene loads, time, routines, tweens, physics, input, audio, drawing, settings and the log.
// It stands above the services: the object floor below them (ObjectWorld) knows none of them,
// and the World makes each one and hangs it there. The app makes one; every test makes its own.
// Nothing here is global.
//
// One frame, Step(dt), runs in this order:
//   1. time advances (dt, scaled by the time scale)
//   2. input: the pointer events that arrived since the last frame become this frame's state
//   3. pending starts (components created since the last frame, just before their first frame)
//   4. fixed steps, 0.02 s each, as many as the accumulated time allows (at most 5 a frame, so a
//      long frame cannot spiral): FixedUpdate of every component, the physics step, then the
//      queued contact and trigger hooks (the physics world is locked inside its callbacks)
//   5. pending starts again (for what the fixed steps created)
//   6. Update of every component
//   7. routines whose waits are over
//   8. tweens
//   9. LateUpdate of every component
//  10. scene activation (a background load allowed to activate), delayed and deferred destroys
//  11. audio advances; the frame is drawn
//
// Work beside the frame runs on lanes (engine/core/Lane.h): each a thread of its own, or, in the
// browser build, which has no threads, slices of the main thread between frames. Who touches what:
//   main thread      every object, component, routine, tween, the physics world, input, the
//                    drawing device and its textures; hands work to the lanes below and takes
//                    their results at a frame's start
//   scene load       reads and parses one scene file and rasterises the pictures it names at the
//                    screen's density; builds no object (the main thread does, on activation)
//   picture lanes    the sprite loader's raster lane (a picture asked for in a window frame and
//                    not made yet) and read-ahead lane (every picture file parsed once, window
//                    only); they share the loader's caches under its lock
//   release lane     frees large pixel blocks handed over by the main thread, nothing else
//   settings writer  writes the settings file atomically from a copy of its text (last write wins;
//                    a kill leaves the old file or the new one)
//   sound clips      one lane a clip: reads or synthesises it into a buffer that no one else sees
//                    until the lane is joined
//   audio callback   SDL's own thread: mixes the voices under the mixer's mutex
// A headless run waits for each lane where its result is used (fixed load frames, clips, pictures),
// so what a lane does never changes what a run shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/ObjectWorld.h"

namespace engine {

class TweenManager;
class SceneManager;
class ComponentRegistry;
class Resources;
class Settings;
class RemoteSettings;
class PhysicsWorld;
class RenderSystem;
class InputSystem;
class AudioSystem;
struct Template;

struct WorldOptions {
    // Scenes (content/scenes/<name>.json) and resources (content/resources/<path>.*).
    std::filesystem::path contentDir;
    // Folder of the stored settings; empty keeps them in memory only (tests that need no file).
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    // Screen size in pixels before a window or surface reports its own.
    int screenWidth = 1280, screenHeight = 800;
};

class World : public ObjectWorld {
public:
    explicit World(WorldOptions options = {});
    ~World() override;

    // Runs one frame of dt seconds of real time (see the order above).
    void Step(float dt);
    // Runs frames of dt until seconds have passed.
    void Advance(float seconds, float dt = 1.0f / 60.0f);

    // Builds a template (an object tree from content/resources) below parent; nullptr on error.
    Object* Instantiate(const Template& t, Object* parent = nullptr);
    Object* Instantiate(const Template& t, Vec3 position, Object* parent = nullptr);

    // --- services ----------------------------------------------------------------------------
    TweenManager& tweens() { return *tweens_; }
    SceneManager& scenes() { return *scenes_; }
    ComponentRegistry& registry() { return *registry_; }
    Resources& resources() { return *resources_; }
    Settings& settings() { return *settings_; }
    RemoteSettings& remoteSettings() { return *remoteSettings_; }
    PhysicsWorld& physics() { return *physics_; }
    RenderSystem& renderer() { return *renderer_; }
    InputSystem& input() { return *input_; }
    AudioSystem& audio() { return *audio_; }
    const WorldOptions& options() const { return options_; }

private:
    void ComponentRemoved(Component& c) override;
    void ComponentDestroyed(Component& c) override;
    void ObjectTornDown(Object& o) override;

    WorldOptions options_;
    double fixedAccumulator_ = 0;

    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<RemoteSettings> remoteSettings_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RenderSystem> renderer_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace engine
