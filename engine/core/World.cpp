/*
 * Drives the frame and the life of objects and components. A new component passes through
 * OnComponentAdded and RunCreate into pendingStarts_, and RunUpdates calls its hooks only after
 * RunPendingStarts has started it. Destroy only queues; ProcessDestroys later runs the closing
 * hooks and frees the memory. Flags in each component's internal() record which hooks have run, so
 * the same entry points can be called repeatedly. The update lists hold raw pointers, so
 * CompactLists must drop destroyed components before their objects are freed.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <typeinfo>

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/RoutineRunner.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/RemoteSettings.h"
#include "engine/storage/Settings.h"

namespace engine {

namespace {
constexpr int kMaxFixedStepsPerFrame = 5;

std::string HookOwner(Component& c) {
    std::string type = c.typeName().empty() ? typeid(c).name() : c.typeName();
    return type + " on \"" + c.object().path() + "\"";
}
}  // namespace

World::World(WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight) {
    // The default has to be in place before Resources is built from this path below.
    if (options_.contentDir.empty()) options_.contentDir = GROVE_CONTENT_DIR;
    time_.InitFromSystemClock();
    routines_ = std::make_unique<RoutineRunner>(time_, log_);
    tweens_ = std::make_unique<TweenManager>(*this);
    registry_ = std::make_unique<ComponentRegistry>();
    RegisterEngineComponents(*registry_);
    resources_ = std::make_unique<Resources>(options_.contentDir, log_);
    scenes_ = std::make_unique<SceneManager>(*this);
    std::filesystem::path settingsFile, remoteFile;
    if (!options_.dataDir.empty()) {
        settingsFile = options_.dataDir / "settings.json";
        remoteFile = options_.dataDir / "remote-settings.json";
    }
    settings_ = std::make_unique<Settings>(settingsFile, log_);
    remoteSettings_ = std::make_unique<RemoteSettings>(remoteFile, log_);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    renderer_ = std::make_unique<RenderSystem>(*this);
    input_ = std::make_unique<InputSystem>(*this);
    audio_ = std::make_unique<AudioSystem>(*this);
}

World::~World() {
    // Scene content first (its hooks may still reach the services), then the services.
    scenes_->CancelAll();
    for (auto& o : objects_)
        if (o && !o->parent() && !o->internal().destroyed) TearDown(o.get());
    CompactLists();
    routines_.reset();
    tweens_.reset();
    // The services not reset above are members, so they are still alive while the objects are
    // destroyed here.
    objects_.clear();
}

void World::Advance(float seconds, float dt) {
    // Count frames rather than summing floats, so Advance(1) is always 60 frames of 1/60.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) Step(dt);
}

void World::Step(float dt) {
    time_.BeginFrame(dt);
    input_->BeginFrame();
    RunPendingStarts();

    // This is scaled time, so a time scale of 0 adds nothing and no new fixed steps become due.
    fixedAccumulator_ += time_.deltaTime();
    const double fdt = time_.fixedDeltaTime();
    int steps = 0;
    // The small tolerance lets a sum that rounding left just under the step length still count as
    // a full step. With 0.02 s steps, a 0.05 s frame runs two and carries about 0.01 s over; a
    // 0.25 s frame runs five and the remaining 0.15 s is dropped below.
    while (fixedAccumulator_ + 1e-7 >= fdt && steps < kMaxFixedStepsPerFrame) {
        time_.SetInFixedStep(true);
        RunUpdates(fixedUpdaters_, &Component::FixedUpdate, "FixedUpdate");
        physics_->Step(static_cast<float>(fdt));
        physics_->DispatchContacts();
        time_.SetInFixedStep(false);
        fixedAccumulator_ -= fdt;
        ++steps;
    }
    if (fixedAccumulator_ >= fdt) fixedAccumulator_ = 0;  // a long frame drops its backlog

    RunPendingStarts();
    RunUpdates(updaters_, &Component::Update, "Update");
    routines_->Tick();
    tweens_->Tick();
    RunUpdates(lateUpdaters_, &Component::LateUpdate, "LateUpdate");

    scenes_->ProcessActivations();
    ProcessDestroys();
    // ProcessDestroys compacts only when its own queues held something; this catches removals that
    // came by another way, such as scene activation.
    if (listsDirty_) CompactLists();

    // Audio gets the unscaled dt, so changing the time scale does not change the step it receives.
    audio_->Advance(dt);
    renderer_->Draw();
}

void World::Guard(Component& c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log_.Error(Format(hook, " of ", HookOwner(c), " threw: ", e.what()));
    } catch (...) {
        log_.Error(Format(hook, " of ", HookOwner(c), " threw"));
    }
}

void World::RunUpdates(std::vector<Component*>& list, void (Component::*hook)(), const char* name) {
    // The list may grow and reallocate while hooks run, hence the index loop, but it must not
    // shrink before the pass ends.
    const size_t n = list.size();  // components added meanwhile wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        auto& in = c->internal();
        // The started check guarantees that OnStart comes before the first update hook of any
        // kind.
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

void World::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Ref<Component>> waiting;
    // Index loop: a start may create objects whose starts join this pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c || c->internal().destroyed || c->internal().started) continue;
        // A component that is inactive or disabled when its turn comes keeps its place for a later
        // pass instead of losing its OnStart.
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(pendingStarts_[i]);
            continue;
        }
        // Set before the hook, so that a RunCreate reached from inside OnStart does not queue the
        // component again.
        c->internal().started = true;
        c->internal().startQueued = false;
        Guard(*c, "OnStart", [c] { c->OnStart(); });
    }
    // Starts queued by the hooks were appended to the old list and handled by the loop above, so
    // replacing it loses nothing.
    pendingStarts_ = std::move(waiting);
    for (auto& r : pendingStarts_)
        if (r) r->internal().startQueued = true;
}

// --- objects -----------------------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object* raw = o.get();
    raw->internal().sceneId = sceneId_;
    // The slot equals the object's index in objects_; the code that removes freed objects
    // renumbers it afterwards.
    raw->internal().slot = objects_.size();
    objects_.push_back(std::move(o));
    ++liveObjects_;
    if (parent) raw->SetParent(parent, false);
    return raw;
}

Object* World::Instantiate(const Template& t, Object* parent) { return scenes_->Instantiate(t, parent); }

Object* World::Instantiate(const Template& t, Vec3 position, Object* parent) {
    Object* o = scenes_->Instantiate(t, parent);
    if (o) o->SetPosition(position);
    return o;
}

void World::Destroy(Object* object, float delay) {
    if (!object || object->isDestroying()) return;
    // The due time is in game time: a delay of 3 at time 12 falls due at 15, and later in real
    // time if the game is slowed. Until then the object is not marked and goes on as usual.
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(object), time_.time() + delay});
        return;
    }
    // Marking at once makes updates and name or tag searches skip the object for the rest of the
    // frame, though its closing hooks run later.
    object->MarkDestroying();
    destroyQueue_.push_back(Ref<Object>(object));
}

void World::Destroy(Component* component) {
    if (!component || component->internal().destroyed) return;
    // Deferred like objects: the component goes at the end of the frame.
    componentDestroyQueue_.push_back(Ref<Component>(component));
}

void World::DontDestroyOnLoad(Object* object) {
    // The mark goes on the root because DestroySceneObjects tests only roots and tears down whole
    // trees.
    if (object) object->root()->internal().persistent = true;
}

void World::ProcessDestroys() {
    // Erasing moves the next entry into position i, so i advances only when an entry stays. A due
    // object goes through Destroy into destroyQueue_, which is handled further down in this same
    // call.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        Object* o = d.target.get();
        if (!o) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (time_.time() + 1e-5 >= d.at) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            Destroy(o);
        } else {
            ++i;
        }
    }
    // The queue is moved out first, so a component destroyed by one of these hooks lands in the
    // emptied list and waits for the next call. An object destroyed by them is still taken in this
    // one.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : components) {
        Component* c = r.get();
        if (!c || c->internal().destroyed) continue;
        auto& in = c->internal();
        if (in.enabledNotified) {
            // Cleared before the hook, so that OnDisable cannot be sent twice if the hook itself
            // disables the component.
            in.enabledNotified = false;
            Guard(*c, "OnDisable", [c] { c->OnDisable(); });
        }
        if (in.created) Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
        c->StopAllRoutines();
        tweens_->KillComponent(*c);
        OnComponentRemoved(*c);
        in.destroyed = true;
        listsDirty_ = true;
    }
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue)
        if (Object* o = ref.get(); o && !o->internal().destroyed) TearDown(o);
    if (!components.empty() || !queue.empty()) {
        // The raw pointers must leave the lists while the components can still be read, before the
        // lines below free them.
        CompactLists();
        for (auto& r : components)
            if (Component* c = r.get()) c->object().DropDestroyedComponents();
        // Free torn-down objects; their handles read as empty from now on.
        for (auto& slot : objects_)
            if (slot && slot->internal().destroyed) {
                slot.reset();
                --liveObjects_;
            }
        // Removing the null slots keeps the remaining objects in creation order, which the
        // searches follow.
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->internal().slot = i;
    }
}

// Runs the closing hooks of a whole tree, children before their parent, and marks everything
// destroyed. It frees nothing; the callers do that after compacting the lists.
void World::TearDown(Object* o) {
    // Marked before the children are visited: a child then sees a dying parent and does not detach
    // itself, so the child list stays unchanged during the loop.
    o->MarkDestroying();
    for (size_t i = 0; i < o->children().size(); ++i) TearDown(o->children()[i]);
    for (auto& cp : o->components()) {
        Component* c = cp.get();
        auto& in = c->internal();
        if (in.destroyed) continue;
        if (in.enabledNotified) {
            in.enabledNotified = false;
            Guard(*c, "OnDisable", [c] { c->OnDisable(); });
        }
        if (in.created) Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
        c->StopAllRoutines();
        OnComponentRemoved(*c);
        in.destroyed = true;
    }
    tweens_->KillObject(*o);
    // Only the top of the torn-down tree has a parent that lives on and must forget it.
    if (o->parent() && !o->parent()->isDestroying()) o->parent()->RemoveChild(o);
    o->internal().destroyed = true;
    listsDirty_ = true;
}

void World::DestroySceneObjects() {
    // The roots are collected first because a hook run by TearDown may create objects and
    // reallocate objects_.
    std::vector<Object*> doomed;
    for (auto& o : objects_)
        if (o && !o->parent() && !o->internal().persistent && !o->internal().destroyed) doomed.push_back(o.get());
    for (Object* o : doomed) TearDown(o);
    CompactLists();
    for (auto& slot : objects_)
        if (slot && slot->internal().destroyed) {
            slot.reset();
            --liveObjects_;
        }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->internal().slot = i;
}

void World::CompactLists() {
    // This reads each component's flags, so it has to run while destroyed components are still
    // allocated.
    auto gone = [](Component* c) { return !c || c->internal().destroyed; };
    for (auto* list : {&updaters_, &lateUpdaters_, &fixedUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    batch_.erase(std::remove_if(batch_.begin(), batch_.end(), gone), batch_.end());
    listsDirty_ = false;
}

// --- lifecycle ---------------------------------------------------------------------------------

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    // Batches nest; only closing the outermost one runs the creation steps.
    if (--batchDepth_ > 0) return;
    auto batch = std::move(batch_);
    batch_.clear();
    // Every creation step first, then (next frame, before anything else) every start step.
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        // Components on inactive objects are passed over here and get their creation step when the
        // object is activated.
        if (!c->internal().destroyed && c->object().activeInHierarchy()) RunCreate(*c);
    }
}

void World::OnComponentAdded(Component& c) {
    index_.Add(c);
    auto& in = c.internal();
    // The wants flags are read only here, when the component is added. Inactive components are
    // listed too, and RunUpdates filters them each frame.
    if (in.wantsUpdate) updaters_.push_back(&c);
    if (in.wantsLateUpdate) lateUpdaters_.push_back(&c);
    if (in.wantsFixedUpdate) fixedUpdaters_.push_back(&c);
    if (batchDepth_ > 0) {
        batch_.push_back(&c);
        return;
    }
    if (c.object().activeInHierarchy()) RunCreate(c);
}

void World::OnComponentRemoved(Component& c) {
    index_.Remove(c);
    physics_->OnComponentRemoved(c);
    renderer_->OnComponentRemoved(c);
    // The index, physics and renderer forget the component at once, but the update lists are only
    // marked, as one of them may be in the middle of a pass.
    listsDirty_ = true;
}

// Brings a component as far as its state allows: OnCreate once, OnEnable when it is enabled and
// not yet told so, then a queued start. Adding, activating and enabling all lead here, and the
// flags make repeated calls harmless.
void World::RunCreate(Component& c) {
    auto& in = c.internal();
    if (!in.created) {
        in.created = true;
        Guard(c, "OnCreate", [&c] { c.OnCreate(); });
    }
    // OnCreate may have deactivated the object, in which case enabling and starting wait for the
    // next activation.
    if (in.destroyed || !c.object().activeInHierarchy()) return;
    if (c.enabled() && !in.enabledNotified) {
        // Set before the call, so a NotifyEnabledChanged raised inside OnEnable finds the flag and
        // sends the matching OnDisable.
        in.enabledNotified = true;
        Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    }
    // A disabled component is queued as well; RunPendingStarts holds it back until it is enabled.
    if (!in.started && !in.startQueued) {
        in.startQueued = true;
        pendingStarts_.push_back(Ref<Component>(&c));
    }
}

void World::OnObjectActivated(Object& o) {
    if (batchDepth_ > 0) return;  // the batch runs the hooks when it closes
    // Hooks may add components to this object while the loop runs, so it goes by index and reads
    // the size each time.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!c->internal().destroyed) RunCreate(*c);
    }
}

void World::OnObjectDeactivated(Object& o) {
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        auto& in = c->internal();
        if (in.destroyed) continue;
        if (in.enabledNotified) {
            // With this flag cleared, the next activation sends OnEnable again, while OnCreate
            // stays done.
            in.enabledNotified = false;
            Guard(*c, "OnDisable", [c] { c->OnDisable(); });
        }
        // A deactivated object's routines stop for good.
        c->StopAllRoutines();
    }
}

void World::NotifyEnabledChanged(Component& c) {
    auto& in = c.internal();
    // Changes during a batch need no hook, since EndBatch reads the final enabled state.
    if (in.destroyed || batchDepth_ > 0) return;
    if (c.enabled()) {
        if (c.object().activeInHierarchy()) RunCreate(c);
    } else if (in.enabledNotified) {
        in.enabledNotified = false;
        Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

// --- searches ----------------------------------------------------------------------------------

Object* World::Find(std::string_view nameOrPath) const {
    // "Canvas/DissolvePanel" looks for a root named "Canvas" and searches below it for
    // "DissolvePanel"; if that fails, later roots of the same name are tried. A name without a
    // slash matches an object at any depth.
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (!o || o->internal().destroyed || o->isDestroying() || !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (o->name() == nameOrPath) return o.get();
        } else if (!o->parent() && o->name() == first) {
            Object* found = o->Find(nameOrPath.substr(slash + 1));
            if (found && found->activeInHierarchy()) return found;
        }
    }
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o && !o->internal().destroyed && !o->isDestroying() && o->activeInHierarchy() && o->tag() == tag)
            return o.get();
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o && !o->internal().destroyed && !o->isDestroying() && o->activeInHierarchy() && o->tag() == tag)
            out.push_back(o.get());
    return out;
}

// Unlike the searches above, this also returns inactive roots and those already queued for
// destruction.
std::vector<Object*> World::RootObjects() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o && !o->internal().destroyed && !o->parent()) out.push_back(o.get());
    return out;
}

}  // namespace engine
