// Scene objects: a name, a tag, an active flag, a place in the hierarchy, a 2D transform
// (position x, y, z; rotation about z in degrees; scale x, y, z) and the components on it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class ObjectWorld;
class World;

class Object : public Lifetime {
public:
    Object(ObjectWorld& world, std::string name);
    ~Object() override;

    // The floor of objects this one lives in; the whole World (with its services) for the game.
    ObjectWorld& objectWorld() const { return *world_; }
    World& world() const;
    uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // --- activity ----------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Deactivating runs OnDisable below and stops the routines of every component below.
    void SetActive(bool active);
    // Set by Destroy; the object goes at the end of the frame.
    bool isDestroying() const { return destroying_; }

    // --- hierarchy ---------------------------------------------------------------------------
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Keeps the world pose when worldPositionStays (the default), as a re-parented prop expects.
    void SetParent(Object* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    // A direct child by name, or a path below this object ("Arm/Hand").
    Object* FindChild(std::string_view name) const;
    Object* Find(std::string_view path) const;
    bool IsChildOf(const Object* ancestor) const;
    // "Root/Child/Grandchild", for messages.
    std::string path() const;
    Object* root();

    // --- transform ---------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;  // world
    void SetPosition(Vec3 p);
    float rotation() const;  // world, degrees about z
    void SetRotation(float degrees);
    Vec3 lossyScale() const;

    // Local point of this object -> world, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 localDir) const;  // rotation only
    Vec2 right() const;                            // world x axis of this object
    Vec2 up() const;
    // Bumped whenever this object's pose or any ancestor's changes (physics watches it).
    uint64_t poseVersion() const;

    // --- components --------------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds an already made component (the scene loader does); hooks run as for AddComponent.
    Component* AddComponentInstance(std::unique_ptr<Component> c, std::string typeName);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->internal().destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->internal().destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Self first, then descendants depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents(out);
        for (auto* ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // --- engine internals --------------------------------------------------------------------
    struct Internal {
        bool persistent = false;  // survives scene loads
        bool destroyed = false;   // torn down; memory goes at the end of the frame
        int sceneId = 0;
        size_t slot = 0;
    };
    Internal& internal() { return internal_; }
    const Internal& internal() const { return internal_; }
    void MarkDestroying();
    void RemoveChild(Object* child);
    void DestroyComponent(Component* c);
    void DropDestroyedComponents();
    void TouchPose();

private:
    void AttachComponent(Component* c, const std::string& typeName);
    void PropagateActive(bool nowActive, bool isRoot);

    ObjectWorld* world_;
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroying_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{0, 0, 0};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint64_t poseVersion_ = 1;
    std::vector<std::unique_ptr<Component>> components_;
    Internal internal_;
};

}  // namespace engine

namespace engine {
template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    MarkOverriddenHooks<T>(*raw);
    AddComponentInstance(std::move(c), "");
    return raw;
}
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
}  // namespace engine
