// Components hang on objects and carry all behaviour. Every hook is optional.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class ObjectWorld;
class World;
class Collider;
struct Collision;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    // The floor of objects, time and routines; a service's component reaches its service
    // through it (service<PhysicsWorld>()). The game above the services uses the whole World.
    ObjectWorld& objectWorld() const;
    World& world() const;
    template <class T>
    T& service() const;  // defined with ObjectWorld

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The type name registered for scene data ("PlayButtonScript"), or "" for unregistered types.
    const std::string& typeName() const { return typeName_; }

    // --- hooks -----------------------------------------------------------------------------
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts and triggers, delivered after the physics step to both objects.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // --- conveniences ------------------------------------------------------------------------
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine owned by this component: its first step runs now. It stops for good when
    // this component is destroyed or its object is deactivated (disabling the component alone
    // does not stop it). On an inactive object nothing starts and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // --- engine internals --------------------------------------------------------------------
    struct Internal {
        bool created = false;
        bool started = false;
        bool enabledNotified = false;  // OnEnable has run and OnDisable has not since
        bool destroyed = false;
        bool startQueued = false;
        bool wantsUpdate = true, wantsLateUpdate = true, wantsFixedUpdate = true;
        // The contact and trigger hooks the type overrides (ContactHook bits); a component made
        // without its type known takes them all.
        uint8_t contactHooks = 0xff;
        int routineCount = 0;
    };
    // Bits of Internal::contactHooks.
    enum ContactHook : uint8_t {
        COLLISION_ENTER = 1,
        COLLISION_STAY = 2,
        COLLISION_EXIT = 4,
        TRIGGER_ENTER = 8,
        TRIGGER_STAY = 16,
        TRIGGER_EXIT = 32,
    };
    Internal& internal() { return internal_; }
    void Attach(Object* owner, std::string typeName) {
        object_ = owner;
        typeName_ = std::move(typeName);
    }

private:
    Object* object_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    Internal internal_;
};

// Which per-frame hooks a type overrides, so the World calls only those.
template <class T>
void MarkOverriddenHooks(Component& c) {
    auto& in = c.internal();
    in.wantsUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    in.wantsLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    in.wantsFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    using OnCollision = void (Component::*)(const Collision&);
    using OnTrigger = void (Component::*)(Collider&);
    uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>) hooks |= Component::COLLISION_ENTER;
    if (!std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>) hooks |= Component::COLLISION_STAY;
    if (!std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>) hooks |= Component::COLLISION_EXIT;
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>) hooks |= Component::TRIGGER_ENTER;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>) hooks |= Component::TRIGGER_STAY;
    if (!std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>) hooks |= Component::TRIGGER_EXIT;
    in.contactHooks = hooks;
}

}  // namespace engine

// Object completes the templates above.
#include "engine/core/Object.h"
