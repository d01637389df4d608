/*
 * Carries scene objects and their components through their lives. Adding, activating or enabling
 * leads to RunCreate, which calls OnCreate and OnEnable and queues OnStart for RunPendingStarts;
 * update passes skip a component until it has started. Destroy only queues its target, and
 * EndFrame does the work: closing hooks run, the raw-pointer lists are compacted, then memory is
 * freed. CompactLists reads flags inside the components it drops, so it must come before the
 * freeing.
 */
#include "engine/core/ObjectWorld.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/RoutineRunner.h"

namespace engine {

namespace {
std::string HookOwner(Component& c) {
    std::string type = c.typeName().empty() ? typeid(c).name() : c.typeName();
    return type + " on \"" + c.object().path() + "\"";
}
}  // namespace

ObjectWorld::ObjectWorld(uint64_t seed, int screenWidth, int screenHeight)
    : random_(seed), screenWidth_(screenWidth), screenHeight_(screenHeight) {
    time_.InitFromSystemClock();
    routines_ = std::make_unique<RoutineRunner>(time_, log_);
}

// Defined here because destroying the unique_ptr needs the full RoutineRunner type, which the
// header only forward-declares.
ObjectWorld::~ObjectWorld() = default;

void ObjectWorld::SetServiceSlot(const void* key, void* s) {
    for (ServiceSlot& slot : services_)
        if (slot.key == key) {
            slot.service = s;
            return;
        }
    services_.push_back({key, s});
}

void ObjectWorld::MissingService() {
    // Every service is hung before the first component exists; reaching here is a build fault.
    std::abort();
}

void ObjectWorld::RunFixedUpdates() {
    RunUpdateList(fixedUpdaters_, &Component::FixedUpdate, "FixedUpdate");
}
void ObjectWorld::RunUpdates() {
    RunUpdateList(updaters_, &Component::Update, "Update");
}
void ObjectWorld::RunLateUpdates() {
    RunUpdateList(lateUpdaters_, &Component::LateUpdate, "LateUpdate");
}

void ObjectWorld::EndFrame() {
    ProcessDestroys();
    if (listsDirty_) CompactLists();
}

void ObjectWorld::TearDownAll() {
    for (auto& o : objects_)
        if (o && !o->parent() && !o->internal().destroyed) TearDown(o.get());
    CompactLists();
    // Comes last because routines() dereferences this pointer and the hooks above may still ask
    // for it.
    routines_.reset();
}

void ObjectWorld::FreeObjects() {
    objects_.clear();
}

void ObjectWorld::Guard(Component& c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log_.Error(Format(hook, " of ", HookOwner(c), " threw: ", e.what()));
    } catch (...) {
        log_.Error(Format(hook, " of ", HookOwner(c), " threw"));
    }
}

void ObjectWorld::RunUpdateList(std::vector<Component*>& list, void (Component::*hook)(), const char* name) {
    const size_t n = list.size();  // components added meanwhile wait for the next frame
    // Goes by index because a hook may add components and make the vector reallocate. Entries must
    // not be removed during the pass.
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        auto& in = c->internal();
        // Checked right before each call, since an earlier hook in this pass may have disabled,
        // deactivated or destroyed the component.
        if (in.destroyed || !in.started || !c->enabled() || c->object().isDestroying() ||
            !c->object().activeInHierarchy())
            continue;
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            log_.Error(Format(name, " of ", HookOwner(*c), " threw: ", e.what()));
        } catch (...) {
            log_.Error(Format(name, " of ", HookOwner(*c), " threw"));
        }
    }
}

void ObjectWorld::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Ref<Component>> waiting;
    // Index loop: a start may create objects whose starts join this pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c || c->internal().destroyed || c->internal().started) continue;
        if (!c->isActiveAndEnabled()) {
            // Disabled or inactive components stay in line and are tried again on the next pass.
            waiting.push_back(pendingStarts_[i]);
            continue;
        }
        // Set before the hook, so a RunCreate from inside OnStart cannot queue it again and a
        // start that throws is not repeated.
        c->internal().started = true;
        c->internal().startQueued = false;
        Guard(*c, "OnStart", [c] { c->OnStart(); });
    }
    pendingStarts_ = std::move(waiting);
    for (auto& r : pendingStarts_)
        if (r) r->internal().startQueued = true;
}

// --- objects -----------------------------------------------------------------------------------

Object* ObjectWorld::CreateObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object* raw = o.get();
    raw->internal().sceneId = sceneId_;
    raw->internal().slot = objects_.size();
    objects_.push_back(std::move(o));
    ++liveObjects_;
    if (parent) raw->SetParent(parent, false);
    return raw;
}

void ObjectWorld::Destroy(Object* object, float delay) {
    if (!object || object->isDestroying()) return;
    if (delay > 0) {
        // The object is not marked yet and carries on until it is due: a delay of 2 at time 10
        // falls due at 12. If several entries wait for one object, the earliest wins and the rest
        // come to nothing.
        delayedDestroys_.push_back({Ref<Object>(object), time_.time() + delay});
        return;
    }
    object->MarkDestroying();
    destroyQueue_.push_back(Ref<Object>(object));
}

void ObjectWorld::Destroy(Component* component) {
    // A queued component is not flagged, so it still gets its updates this frame and may be queued
    // twice; ProcessDestroys skips the repeat.
    if (!component || component->internal().destroyed) return;
    // Deferred like objects: the component goes at the end of the frame.
    componentDestroyQueue_.push_back(Ref<Component>(component));
}

void ObjectWorld::DontDestroyOnLoad(Object* object) {
    // The flag goes on the root because DestroySceneObjects looks for it on roots only.
    if (object) object->root()->internal().persistent = true;
}

void ObjectWorld::ProcessDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        Object* o = d.target.get();
        if (!o) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (time_.time() + 1e-5 >= d.at) {
            // The tolerance absorbs rounding: at 11.999995 an entry for 12 is already due. Destroy
            // moves the object to destroyQueue_, which is emptied further down, so it goes this
            // same frame.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            Destroy(o);
        } else {
            ++i;
        }
    }
    // Moved out first, so a component destroyed by one of the hooks below waits for the next call
    // instead of growing the list being walked.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : components) {
        Component* c = r.get();
        if (!c || c->internal().destroyed) continue;
        EndComponent(*c, true);
        listsDirty_ = true;
    }
    // Taken after the component hooks, so objects they destroy without a delay still go in this
    // call.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue)
        if (Object* o = ref.get(); o && !o->internal().destroyed) TearDown(o);
    if (!components.empty() || !queue.empty()) {
        CompactLists();
        for (auto& r : components)
            if (Component* c = r.get()) c->object().DropDestroyedComponents();
        FreeTornDownObjects();
    }
}

// The last hooks of a component and its leaving the lists; `alone` when its object stays (the
// services then drop just this component; a torn-down object is reported as a whole).
void ObjectWorld::EndComponent(Component& c, bool alone) {
    auto& in = c.internal();
    // OnDisable answers an earlier OnEnable, and OnDestroy an earlier OnCreate; a component that
    // RunCreate never reached gets neither.
    if (in.enabledNotified) {
        in.enabledNotified = false;
        Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (in.created) Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
    c.StopAllRoutines();
    if (alone) ComponentDestroyed(c);
    OnComponentRemoved(c);
    // Set last, so GetComponent still finds the component during its own closing hooks.
    in.destroyed = true;
}

void ObjectWorld::TearDown(Object* o) {
    o->MarkDestroying();
    // Children go before their parent's own components.
    for (size_t i = 0; i < o->children().size(); ++i) TearDown(o->children()[i]);
    for (auto& cp : o->components()) {
        if (!cp->internal().destroyed) EndComponent(*cp, false);
    }
    ObjectTornDown(*o);
    // Only the top of a torn-down tree unlinks itself. With P over A over B and A destroyed, B
    // stays in A's list, so the loop above skips nothing, and A leaves P's list.
    if (o->parent() && !o->parent()->isDestroying()) o->parent()->RemoveChild(o);
    o->internal().destroyed = true;
    listsDirty_ = true;
}

void ObjectWorld::DestroySceneObjects() {
    // Collected first, since teardown hooks may create objects and so grow objects_ during the
    // walk.
    std::vector<Object*> doomed;
    for (auto& o : objects_)
        if (o && !o->parent() && !o->internal().persistent && !o->internal().destroyed)
            doomed.push_back(o.get());
    for (Object* o : doomed) TearDown(o);
    CompactLists();
    FreeTornDownObjects();
}

// Frees torn-down objects; their handles read as empty from now on.
void ObjectWorld::FreeTornDownObjects() {
    for (auto& slot : objects_)
        if (slot && slot->internal().destroyed) {
            slot.reset();
            --liveObjects_;
        }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    // Later objects have moved down: when slot 1 of 0, 1 and 2 is freed, the object at 2 becomes
    // 1.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->internal().slot = i;
}

void ObjectWorld::CompactLists() {
    auto gone = [](Component* c) { return !c || c->internal().destroyed; };
    for (auto* list : {&updaters_, &lateUpdaters_, &fixedUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    batch_.erase(std::remove_if(batch_.begin(), batch_.end(), gone), batch_.end());
    listsDirty_ = false;
}

// --- lifecycle ---------------------------------------------------------------------------------

void ObjectWorld::BeginBatch() {
    ++batchDepth_;
}

void ObjectWorld::EndBatch() {
    // Batches nest, and only the outermost close runs hooks: at depth 2 the first EndBatch leaves
    // 1 and returns.
    if (--batchDepth_ > 0) return;
    // The depth is 0 by now, so components added by an OnCreate below get their own hooks at once
    // instead of joining this list.
    auto batch = std::move(batch_);
    batch_.clear();
    // Every creation step first, then (next frame, before anything else) every start step.
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        // Components on inactive objects are passed over here; OnObjectActivated picks them up
        // later.
        if (!c->internal().destroyed && c->object().activeInHierarchy()) RunCreate(*c);
    }
}

void ObjectWorld::OnComponentAdded(Component& c) {
    index_.Add(c);
    auto& in = c.internal();
    // These flags decide list membership once, on adding, so they must be set by then.
    if (in.wantsUpdate) updaters_.push_back(&c);
    if (in.wantsLateUpdate) lateUpdaters_.push_back(&c);
    if (in.wantsFixedUpdate) fixedUpdaters_.push_back(&c);
    if (batchDepth_ > 0) {
        batch_.push_back(&c);
        return;
    }
    if (c.object().activeInHierarchy()) RunCreate(c);
}

void ObjectWorld::OnComponentRemoved(Component& c) {
    index_.Remove(c);
    ComponentRemoved(c);
    listsDirty_ = true;
}

// May be called repeatedly, as each step checks its own flag. A disabled component still gets
// OnCreate and a place in the start queue, but OnEnable and OnStart wait until it is enabled.
void ObjectWorld::RunCreate(Component& c) {
    auto& in = c.internal();
    if (!in.created) {
        in.created = true;
        Guard(c, "OnCreate", [&c] { c.OnCreate(); });
    }
    // OnCreate itself may have deactivated the object, in which case the later steps wait for its
    // next activation.
    if (in.destroyed || !c.object().activeInHierarchy()) return;
    if (c.enabled() && !in.enabledNotified) {
        in.enabledNotified = true;
        Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    }
    if (!in.started && !in.startQueued) {
        in.startQueued = true;
        pendingStarts_.push_back(Ref<Component>(&c));
    }
}

void ObjectWorld::OnObjectActivated(Object& o) {
    if (batchDepth_ > 0) return;  // the batch runs the hooks when it closes
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!c->internal().destroyed) RunCreate(*c);
    }
}

void ObjectWorld::OnObjectDeactivated(Object& o) {
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        auto& in = c->internal();
        if (in.destroyed) continue;
        if (in.enabledNotified) {
            // Cleared so that the next activation calls OnEnable again.
            in.enabledNotified = false;
            Guard(*c, "OnDisable", [c] { c->OnDisable(); });
        }
        // A deactivated object's routines stop for good.
        c->StopAllRoutines();
    }
}

void ObjectWorld::NotifyEnabledChanged(Component& c) {
    auto& in = c.internal();
    // A change during a batch needs no hook, because EndBatch reads enabled() through RunCreate.
    if (in.destroyed || batchDepth_ > 0) return;
    if (c.enabled()) {
        if (c.object().activeInHierarchy()) RunCreate(c);
    } else if (in.enabledNotified) {
        // Routines are not stopped here, unlike when the whole object is deactivated.
        in.enabledNotified = false;
        Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

// --- searches ----------------------------------------------------------------------------------

Object* ObjectWorld::Find(std::string_view nameOrPath) const {
    // For "Canvas/Panel" the slash is at 6, "Canvas" must be a root and "Panel" is looked up below
    // it. Without a slash the name matches at any depth.
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (!o || o->internal().destroyed || o->isDestroying() || !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (o->name() == nameOrPath) return o.get();
        } else if (!o->parent() && o->name() == first) {
            Object* found = o->Find(nameOrPath.substr(slash + 1));
            // A miss goes on to the next root, since several may share a name.
            if (found && found->activeInHierarchy()) return found;
        }
    }
    return nullptr;
}

Object* ObjectWorld::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o && !o->internal().destroyed && !o->isDestroying() && o->activeInHierarchy() && o->tag() == tag)
            return o.get();
    return nullptr;
}

std::vector<Object*> ObjectWorld::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o && !o->internal().destroyed && !o->isDestroying() && o->activeInHierarchy() && o->tag() == tag)
            out.push_back(o.get());
    return out;
}

// Inactive roots are included, unlike in the searches above.
std::vector<Object*> ObjectWorld::RootObjects() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o && !o->internal().destroyed && !o->parent()) out.push_back(o.get());
    return out;
}

}  // namespace engine
