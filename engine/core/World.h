// The World owns everything of one running game: the loaded scene and the objects that survive
// scene loads, time, routines, tweens, physics, input, audio, drawing, settings and the log.
// The app makes one; every test makes its own. Nothing here is global.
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
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InterfaceIndex.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

class RoutineRunner;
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

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs one frame of dt seconds of real time (see the order above).
    void Step(float dt);
    // Runs frames of dt until seconds have passed.
    void Advance(float seconds, float dt = 1.0f / 60.0f);

    // --- objects -----------------------------------------------------------------------------
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Builds a template (an object tree from content/resources) below parent; nullptr on error.
    Object* Instantiate(const Template& t, Object* parent = nullptr);
    Object* Instantiate(const Template& t, Vec3 position, Object* parent = nullptr);
    // Destruction waits for the end of the frame; with a delay it waits that many seconds.
    void Destroy(Object* object, float delay = 0);
    void Destroy(Component* component);
    // The object (and everything below it) survives scene loads.
    void DontDestroyOnLoad(Object* object);

    // --- searches over the loaded scene and the surviving objects ----------------------------
    // By name, or by path from a root ("Canvas/DissolvePanel"); active objects only.
    Object* Find(std::string_view nameOrPath) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    std::vector<Object*> RootObjects() const;
    // Every active and enabled component of type (or interface) T, in the order they were added.
    // The first search for a type scans the world once; later ones cost what they return (an
    // index keeps every type searched for).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The same into a list the caller keeps, so a search every frame allocates nothing.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    size_t objectCount() const { return liveObjects_; }

    // --- services ----------------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    RoutineRunner& routines() { return *routines_; }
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

    // Screen size in pixels (the window or offscreen surface keeps it current).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }

    // --- engine internals --------------------------------------------------------------------
    // While a batch is open, components added get no hooks; closing it runs every creation step,
    // then queues every start (a scene load builds and binds everything first).
    void BeginBatch();
    void EndBatch();
    void OnComponentAdded(Component& c);
    void OnComponentRemoved(Component& c);
    void OnObjectActivated(Object& o);
    void OnObjectDeactivated(Object& o);
    void RunCreate(Component& c);
    void NotifyEnabledChanged(Component& c);
    // Destroys every object not marked to survive scene loads, now (scene activation does this).
    void DestroySceneObjects();
    int currentSceneId() const { return sceneId_; }
    void SetCurrentSceneId(int id) { sceneId_ = id; }
    const std::vector<std::unique_ptr<Object>>& allObjects() const { return objects_; }
    // Runs a hook and logs what it throws, so one broken component cannot stop the frame.
    void Guard(Component& c, const char* hook, const std::function<void()>& fn);
    void RunPendingStarts();
    uint64_t NextPoseVersion() { return ++poseCounter_; }

private:
    template <class T>
    const std::vector<InterfaceIndex::Member>& IndexOf() const;
    static bool Counts(Component& c, bool includeInactive);
    void RunUpdates(std::vector<Component*>& list, void (Component::*hook)(), const char* name);
    void ProcessDestroys();
    void TearDown(Object* o);
    void CompactLists();

    WorldOptions options_;
    Log log_;
    Time time_;
    Random random_;
    int screenWidth_, screenHeight_;
    int sceneId_ = 1;
    double fixedAccumulator_ = 0;
    uint64_t poseCounter_ = 1;

    std::vector<std::unique_ptr<Object>> objects_;  // creation order; null slots until compacted
    size_t liveObjects_ = 0;
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Component*> batch_;
    int batchDepth_ = 0;
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Object>> destroyQueue_;  // handles: a scene change may free them first
    std::vector<Ref<Component>> componentDestroyQueue_;
    bool listsDirty_ = false;
    mutable InterfaceIndex index_;

    std::unique_ptr<RoutineRunner> routines_;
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

inline bool World::Counts(Component& c, bool includeInactive) {
    if (c.internal().destroyed || c.object().internal().destroyed) return false;
    return includeInactive || (c.enabled() && c.object().activeInHierarchy());
}

template <class T>
const std::vector<InterfaceIndex::Member>& World::IndexOf() const {
    if (auto* found = index_.template Find<T>()) return *found;
    std::vector<Component*> all;
    for (auto& o : objects_) {
        if (!o || o->internal().destroyed) continue;
        for (auto& c : o->components())
            if (!c->internal().destroyed) all.push_back(c.get());
    }
    return index_.template Make<T>(all);
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const auto& m : IndexOf<T>())
        if (Counts(*m.component, includeInactive)) out.push_back(static_cast<T*>(m.cast));
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& m : IndexOf<T>())
        if (Counts(*m.component, includeInactive)) return static_cast<T*>(m.cast);
    return nullptr;
}

}  // namespace engine
