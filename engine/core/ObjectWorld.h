// The ground floor of a World: its objects and their components, the hooks that run on them,
// time, routines, the log and random numbers. The services (physics, drawing, sound, input, data,
// settings) sit above this floor; the World (engine/world/) makes them and hangs each one here by
// its type, so a component of a service finds its service without knowing the World:
//     service<PhysicsWorld>()
// Only a World makes one of these.
#pragma once

#include <cstdint>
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
#include "engine/core/WorldContext.h"

namespace engine {

class RoutineRunner;

class ObjectWorld {
public:
    virtual ~ObjectWorld();
    ObjectWorld(const ObjectWorld&) = delete;
    ObjectWorld& operator=(const ObjectWorld&) = delete;

    // --- objects -----------------------------------------------------------------------------
    Object* CreateObject(std::string name, Object* parent = nullptr);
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

    // --- what the whole engine shares ---------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    RoutineRunner& routines() { return *routines_; }

    // The service of type T that the World hung here. Asking for one it has not is a fault of
    // the program, not of its data: it stops at once rather than hand out a null reference.
    template <class T>
    T& service() const;

    // The components the content makes known by type (the game's services); see WorldContext.h.
    WorldContext& context() { return context_; }
    const WorldContext& context() const { return context_; }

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

protected:
    ObjectWorld(uint64_t seed, int screenWidth, int screenHeight);

    template <class T>
    void SetService(T& s) {
        SetServiceSlot(&ServiceKey<T>, &s);
    }

    // The services' share of a component or object going away; the World passes it on.
    virtual void ComponentRemoved(Component&) {}
    virtual void ComponentDestroyed(Component&) {}
    virtual void ObjectTornDown(Object&) {}

    // The frame's phases, in the order the World runs them.
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    // Delayed and deferred destroys at the end of the frame.
    void EndFrame();
    // For the World's destructor, while its services still stand: tears down every object and
    // stops the routines; then, once the tweens are gone too, frees the objects.
    void TearDownAll();
    void FreeObjects();

private:
    // One address per service type: a key that needs no type names compared.
    template <class T>
    static constexpr char ServiceKey = 0;
    struct ServiceSlot {
        const void* key;
        void* service;
    };
    void SetServiceSlot(const void* key, void* s);
    [[noreturn]] static void MissingService();

    template <class T>
    const std::vector<InterfaceIndex::Member>& IndexOf() const;
    static bool Counts(Component& c, bool includeInactive);
    void RunUpdateList(std::vector<Component*>& list, void (Component::*hook)(), const char* name);
    void ProcessDestroys();
    void TearDown(Object* o);
    void EndComponent(Component& c, bool alone);
    void CompactLists();
    void FreeTornDownObjects();

    Log log_;
    Time time_;
    Random random_;
    std::unique_ptr<RoutineRunner> routines_;
    int screenWidth_, screenHeight_;
    int sceneId_ = 1;
    uint64_t poseCounter_ = 1;
    std::vector<ServiceSlot> services_;
    WorldContext context_;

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
};

template <class T>
T& ObjectWorld::service() const {
    for (const ServiceSlot& s : services_)
        if (s.key == &ServiceKey<T>) return *static_cast<T*>(s.service);
    MissingService();
}

template <class T>
T& Component::service() const {
    return objectWorld().template service<T>();
}

inline bool ObjectWorld::Counts(Component& c, bool includeInactive) {
    if (c.internal().destroyed || c.object().internal().destroyed) return false;
    return includeInactive || (c.enabled() && c.object().activeInHierarchy());
}

template <class T>
const std::vector<InterfaceIndex::Member>& ObjectWorld::IndexOf() const {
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
void ObjectWorld::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const auto& m : IndexOf<T>())
        if (Counts(*m.component, includeInactive)) out.push_back(static_cast<T*>(m.cast));
}

template <class T>
std::vector<T*> ObjectWorld::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
T* ObjectWorld::FindObjectOfType(bool includeInactive) const {
    for (const auto& m : IndexOf<T>())
        if (Counts(*m.component, includeInactive)) return static_cast<T*>(m.cast);
    return nullptr;
}

}  // namespace engine
