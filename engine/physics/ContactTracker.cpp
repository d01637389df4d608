/*
 * Turns what a physics step finds about touching colliders into enter, stay and exit hooks.
 * OnBegin, OnEnd and MarkOverlap record into pairs_, with index_ mapping a pair's key to its place
 * in that vector. Dispatch compares the pairs with what was last reported, queues events and runs
 * the hooks afterwards, so a hook that changes pairs_ cannot upset the scan. Deliver serves one
 * side after the other through ToReceivers. Forget must run before a collider is freed, since
 * pairs and queued events hold raw pointers to it.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include <exception>
#include <typeinfo>

#include "engine/core/ObjectWorld.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

Vec2 BodyVelocity(const b2Body* body) {
    return body ? V(body->GetLinearVelocity()) : Vec2{};
}

// Appends the touching points of one Box2D contact, with normals turned to run from `a` to the other.
void AppendPoints(b2Contact& contact, bool aIsFixtureA, int& count, Vec2* points, Vec2* normals,
                  float* separations) {
    int n = contact.GetManifold()->pointCount;
    if (n <= 0) return;
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    Vec2 normal = V(wm.normal);
    if (!aIsFixtureA) normal = -normal;
    for (int i = 0; i < n && count < Collision::kMaxContacts; ++i, ++count) {
        points[count] = V(wm.points[i]);
        normals[count] = normal;
        separations[count] = wm.separations[i];
    }
}
}  // namespace

// The ids are sorted, so both argument orders give one key, and bit 63 keeps a trigger pair apart
// from a collision pair of the same colliders. Ids 7 and 3 give 0x0000000700000003, or
// 0x8000000700000003 as a trigger. The larger id gets 31 bits, so ids must stay below 2^31 to
// remain distinct.
uint64_t ContactTracker::Key(uint32_t idA, uint32_t idB, bool trigger) {
    uint32_t lo = idA < idB ? idA : idB, hi = idA < idB ? idB : idA;
    uint64_t key = (static_cast<uint64_t>(hi & 0x7fffffffu) << 32) | lo;
    return trigger ? key | (1ull << 63) : key;
}

// The returned reference points into pairs_ and may go stale with the next pair added or removed.
// pairCount_ on both colliders follows the pairs naming them, which lets Forget skip its scan at
// zero.
ContactTracker::Pair& ContactTracker::FindOrAdd(Collider& a, Collider& b, bool trigger) {
    changed_ = true;
    uint64_t key = Key(a.id_, b.id_, trigger);
    if (uint32_t* at = index_.Find(key)) return pairs_[*at];
    Pair p;
    p.key = key;
    p.a = a.id_ < b.id_ ? &a : &b;
    p.b = a.id_ < b.id_ ? &b : &a;
    p.trigger = trigger;
    index_.Set(key, static_cast<uint32_t>(pairs_.size()));
    ++a.pairCount_;
    ++b.pairCount_;
    pairs_.push_back(p);
    return pairs_.back();
}

// Fills the gap with the last pair, so nothing is shifted but the order changes: callers must look
// at slot i again or walk from the back. The key is erased before the slot is overwritten, since p
// refers to that slot.
void ContactTracker::RemoveAt(size_t i) {
    changed_ = true;
    Pair& p = pairs_[i];
    --p.a->pairCount_;
    --p.b->pairCount_;
    FreeSnapshot(p.snapshot);
    index_.Erase(p.key);
    if (i + 1 != pairs_.size()) {
        pairs_[i] = pairs_.back();
        index_.Set(pairs_[i].key, static_cast<uint32_t>(i));
    }
    pairs_.pop_back();
}

int ContactTracker::NewSnapshot() {
    if (!freeSnapshots_.empty()) {
        int i = freeSnapshots_.back();
        freeSnapshots_.pop_back();
        snapshots_[static_cast<size_t>(i)].count = 0;
        return i;
    }
    snapshots_.emplace_back();
    return static_cast<int>(snapshots_.size() - 1);
}

// Resetting the caller's index to -1 makes a second call harmless and stops one slot from entering
// the free list twice.
void ContactTracker::FreeSnapshot(int& index) {
    if (index >= 0) freeSnapshots_.push_back(index);
    index = -1;
}

void ContactTracker::OnBegin(b2Contact& contact) {
    changed_ = true;
    Collider* ca = ColliderOf(contact.GetFixtureA());
    Collider* cb = ColliderOf(contact.GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    Pair& p = FindOrAdd(*ca, *cb, false);
    // Counts fixture contacts, not colliders: a collider built from several fixtures can touch
    // another through two at once, and the pair ends when both have ended.
    ++p.touching;
    if (p.began) return;
    p.began = true;
    // Points and velocities as the pair begins, before the solver acts; only when someone listens.
    if (p.reported || p.snapshot >= 0 || !((Listeners(*p.a) | Listeners(*p.b)) & Component::COLLISION_ENTER))
        return;
    p.snapshot = NewSnapshot();
    Snapshot& s = snapshots_[static_cast<size_t>(p.snapshot)];
    AppendPoints(contact, p.a == ca, s.count, s.points, s.normals, s.separations);
    s.relativeVelocity = BodyVelocity(p.a->CurrentBody()) - BodyVelocity(p.b->CurrentBody());
}

void ContactTracker::OnEnd(b2Contact& contact) {
    changed_ = true;
    Collider* ca = ColliderOf(contact.GetFixtureA());
    Collider* cb = ColliderOf(contact.GetFixtureB());
    if (!ca || !cb) return;
    // The pair stays in place even at zero, for Dispatch to report the exit. If a shape is rebuilt
    // and touches again before then, the count goes 1, 0, 1 and the pair reads as a stay.
    if (uint32_t* at = index_.Find(Key(ca->id_, cb->id_, false))) {
        Pair& p = pairs_[*at];
        if (p.touching > 0) --p.touching;
    }
}

// Trigger overlaps have no end call. Stamping the step is enough: a pair last stamped 41 is over
// when Dispatch runs for step 42.
void ContactTracker::MarkOverlap(Collider& a, Collider& b, int64_t step) {
    FindOrAdd(a, b, true).seenStep = step;
}

// Answers from the last Dispatch rather than the live count. Pairs that ended are removed before
// hooks run, so an exit hook no longer finds its own pair here.
bool ContactTracker::IsTouching(const Collider& a, const Collider& b) const {
    if (!a.id_ || !b.id_) return false;
    for (bool trigger : {false, true})
        if (const uint32_t* at = index_.Find(Key(a.id_, b.id_, trigger)))
            if (pairs_[*at].reported) return true;
    return false;
}

int ContactTracker::touchingCount() const {
    int n = 0;
    for (auto& p : pairs_)
        if (!p.trigger && p.touching > 0) ++n;
    return n;
}

void ContactTracker::Forget(Collider& c) {
    changed_ = true;
    // Walking backwards is what makes RemoveAt usable here: the pair it moves into slot i has been
    // checked already.
    if (c.pairCount_ > 0)
        for (size_t i = pairs_.size(); i-- > 0;)
            if (pairs_[i].a == &c || pairs_[i].b == &c) RemoveAt(i);
    // Queued events are blanked instead of erased, because Deliver is working through them by
    // index and their snapshots are still to be freed.
    if (dispatching_)
        for (auto& e : events_)
            if (e.a == &c || e.b == &c) e.a = e.b = nullptr;
}

// --- listeners -------------------------------------------------------------------------------

namespace {
// Most components override no contact hook (sprites, physics components): an object carrying only
// those needs no calls and no contact points gathered. Cached on the component list's size and
// last entry.
template <class Cache>
uint8_t ObjectListens(const Object& o, Cache& cache) {
    auto& comps = o.components();
    const void* last = comps.empty() ? nullptr : comps.back().get();
    if (cache.count == comps.size() && cache.last == last) return cache.hooks;
    cache.count = comps.size();
    cache.last = last;
    cache.hooks = 0;
    for (auto& c : comps)
        if (!c->internal().destroyed) cache.hooks |= c->internal().contactHooks;
    return cache.hooks;
}

}  // namespace

// Resting pairs report no stay: a body asleep (or static) on another has nothing new to say.
bool ContactTracker::Resting(const Collider& a, const Collider& b) {
    // Sleeping, static and missing bodies count alike. A crate asleep on static ground is resting;
    // once it wakes, its stays resume.
    auto still = [](const Collider& c) {
        const b2Body* body = c.CurrentBody();
        return !body || body->GetType() == b2_staticBody || !body->IsAwake();
    };
    return still(a) && still(b);
}

// Reports go to the collider's own object and, if different, to the object with its Rigidbody2D,
// so the hooks of both count. This must match the receivers chosen in ToReceivers, or reports
// would be dropped before delivery.
uint8_t ContactTracker::Listeners(const Collider& c) const {
    uint8_t hooks = ObjectListens(c.object(), c.ownListeners_);
    const Rigidbody2D* rb = c.rigidbody_;
    if (rb && &rb->object() != &c.object()) hooks |= ObjectListens(rb->object(), c.bodyListeners_);
    return hooks;
}

// --- delivery --------------------------------------------------------------------------------

void ContactTracker::Dispatch(int64_t step, bool settled) {
    // Trigger pairs end silently by not being stamped, which leaves changed_ untouched;
    // hadTriggers_ forces the scan that notices it.
    if (settled && !changed_ && !hadTriggers_) return;
    events_.clear();
    hadTriggers_ = false;
    for (size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        hadTriggers_ = hadTriggers_ || p.trigger;
        bool now = p.trigger ? p.seenStep == step : p.touching > 0;
        auto emit = [&](Phase phase) {
            // A resting pair is the common case of a settled scene: it costs this test alone.
            if (phase == Phase::STAY && !p.trigger && Resting(*p.a, *p.b)) return;
            uint8_t wanted = 0;
            switch (phase) {
                case Phase::ENTER:
                    wanted = p.trigger ? Component::TRIGGER_ENTER : Component::COLLISION_ENTER;
                    break;
                case Phase::STAY:
                    wanted = p.trigger ? Component::TRIGGER_STAY : Component::COLLISION_STAY;
                    break;
                case Phase::EXIT:
                    wanted = p.trigger ? Component::TRIGGER_EXIT : Component::COLLISION_EXIT;
                    break;
            }
            if (!((Listeners(*p.a) | Listeners(*p.b)) & wanted)) return;
            Event e{p.a, p.b, phase, p.trigger, -1};
            // The event takes over the snapshot and the pair is left with -1, so the FreeSnapshot
            // below does not release points that delivery still needs.
            if (phase == Phase::ENTER) std::swap(e.snapshot, p.snapshot);
            events_.push_back(e);
        };
        if (p.trigger) {
            if (now)
                emit(p.reported ? Phase::STAY : Phase::ENTER);
            else if (p.reported)
                emit(Phase::EXIT);
        } else if (p.began && !p.reported) {
            // A contact that began and ended within the step still reports both.
            emit(Phase::ENTER);
            if (!now) emit(Phase::EXIT);
        } else if (p.reported) {
            emit(now ? Phase::STAY : Phase::EXIT);
        }
        p.reported = now;
        p.began = false;
        FreeSnapshot(p.snapshot);
        if (now)
            ++i;
        else
            RemoveAt(i);
    }
    changed_ = false;  // hooks that change pairs set it again
    if (events_.empty()) return;
    dispatching_ = true;
    for (size_t i = 0; i < events_.size(); ++i) Deliver(i);
    dispatching_ = false;
    // Events blanked by Forget still own their snapshots, so these are given back here as well.
    for (auto& e : events_) FreeSnapshot(e.snapshot);
    events_.clear();
}

void ContactTracker::Deliver(size_t i) {
    // Re-read between the sides: a hook may destroy a collider outright (a scene load).
    if (!events_[i].a) return;
    Event e = events_[i];
    if (e.trigger) {
        DeliverTrigger(*e.a, *e.b, e.phase);
        if (events_[i].a) DeliverTrigger(*e.b, *e.a, e.phase);
        return;
    }
    const Snapshot* points = nullptr;
    if (e.phase == Phase::ENTER && e.snapshot >= 0) {
        points = &snapshots_[static_cast<size_t>(e.snapshot)];
    } else if (e.phase == Phase::STAY) {
        // Gathered once for both sides, so the second side gets the points as they were before the
        // first side's hooks ran.
        LiveContacts(*e.a, *e.b, live_);
        points = &live_;
    }
    DeliverCollision(*e.a, *e.b, e.phase, points, true);
    if (events_[i].a) DeliverCollision(*e.b, *e.a, e.phase, points, false);
}

template <class Call>
void ContactTracker::ToReceivers(Collider& own, Collider& other, uint8_t hook, const char* hookName, Call&& call) {
    // The second slot stays null when the body is on the collider's own object, otherwise its
    // components would be called twice.
    Object* receivers[2] = {&own.object(), nullptr};
    if (own.rigidbody_ && &own.rigidbody_->object() != &own.object())
        receivers[1] = &own.rigidbody_->object();
    // Handles, not pointers: a hook may load a scene and free all of this on the spot.
    Ref<Collider> ownAlive(&own), otherAlive(&other);
    Ref<Object> second(receivers[1]);
    for (int r = 0; r < 2; ++r) {
        Object* o = r == 0 ? receivers[0] : second.get();
        if (!o || o->isDestroying() || o->internal().destroyed || !o->activeInHierarchy()) continue;
        Ref<Object> alive(o);
        const size_t n = o->components().size();  // components added by a hook wait for the next step
        // The list is read afresh by index because a hook may add or remove components, which
        // could invalidate iterators.
        for (size_t k = 0; k < n && k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (c->internal().destroyed || !c->enabled() || !(c->internal().contactHooks & hook)) continue;
            try {
                call(*c);
            } catch (const std::exception& ex) {
                world_.log().Error(Format(hookName, " of ",
                                          c->typeName().empty() ? typeid(*c).name() : c->typeName(), " on \"",
                                          o->path(), "\" threw: ", ex.what()));
            } catch (...) {
                world_.log().Error(Format(hookName, " of ",
                                          c->typeName().empty() ? typeid(*c).name() : c->typeName(), " on \"",
                                          o->path(), "\" threw"));
            }
            // The handles are tested before own and other are read, as those references dangle
            // once a hook has freed the colliders. Stopping here also skips the second receiver.
            if (!alive || !ownAlive || !otherAlive || own.removed_ || other.removed_) return;
        }
    }
}

void ContactTracker::DeliverTrigger(Collider& own, Collider& other, Phase phase) {
    switch (phase) {
        case Phase::ENTER:
            ToReceivers(own, other, Component::TRIGGER_ENTER, "OnTriggerEnter", [&other](Component& c) { c.OnTriggerEnter(other); });
            break;
        case Phase::STAY:
            ToReceivers(own, other, Component::TRIGGER_STAY, "OnTriggerStay", [&other](Component& c) { c.OnTriggerStay(other); });
            break;
        case Phase::EXIT:
            ToReceivers(own, other, Component::TRIGGER_EXIT, "OnTriggerExit", [&other](Component& c) { c.OnTriggerExit(other); });
            break;
    }
}

void ContactTracker::DeliverCollision(Collider& own, Collider& other, Phase phase, const Snapshot* points,
                                      bool ownIsA) {
    const uint8_t wanted = phase == Phase::ENTER  ? Component::COLLISION_ENTER
                           : phase == Phase::STAY ? Component::COLLISION_STAY
                                                  : Component::COLLISION_EXIT;
    if (!(Listeners(own) & wanted)) return;
    Collision col;
    col.collider = &other;
    col.rigidbody = other.rigidbody_;
    col.object = &other.object();
    col.ownCollider = &own;
    col.ownRigidbody = own.rigidbody_;
    // The snapshot has the velocities from before the solver changed them, as a minus b. With a at
    // (3,0) and b at (1,0) it holds (2,0), and b receives (-2,0). An enter without a snapshot
    // falls back to the present velocities and carries no points.
    if (phase == Phase::ENTER && points) {
        col.relativeVelocity = ownIsA ? points->relativeVelocity : -points->relativeVelocity;
    } else {
        col.relativeVelocity = BodyVelocity(own.CurrentBody()) - BodyVelocity(other.CurrentBody());
    }
    if (points && phase != Phase::EXIT) {
        col.contactCount = points->count;
        // With b lying under a, the stored normal is (0,-1): a receives (0,1) and b receives
        // (0,-1).
        for (int i = 0; i < points->count; ++i) {
            ContactPoint2D& cp = col.contacts[i];
            cp.point = points->points[i];
            // Stored from a towards b; the receiver wants it out of the other side towards itself.
            cp.normal = ownIsA ? -points->normals[i] : points->normals[i];
            cp.separation = points->separations[i];
            cp.collider = &other;
            cp.ownCollider = &own;
            cp.rigidbody = other.rigidbody_;
        }
    }
    switch (phase) {
        case Phase::ENTER:
            ToReceivers(own, other, Component::COLLISION_ENTER, "OnCollisionEnter", [&col](Component& c) { c.OnCollisionEnter(col); });
            break;
        case Phase::STAY:
            ToReceivers(own, other, Component::COLLISION_STAY, "OnCollisionStay", [&col](Component& c) { c.OnCollisionStay(col); });
            break;
        case Phase::EXIT:
            ToReceivers(own, other, Component::COLLISION_EXIT, "OnCollisionExit", [&col](Component& c) { c.OnCollisionExit(col); });
            break;
    }
}

void ContactTracker::LiveContacts(Collider& a, Collider& b, Snapshot& out) const {
    out.count = 0;
    b2Body* ba = a.CurrentBody();
    b2Body* bb = b.CurrentBody();
    out.relativeVelocity = BodyVelocity(ba) - BodyVelocity(bb);
    // Walk the body with the shorter contact list: a static ground may touch everything.
    b2Body* walk = (ba && ba->GetType() != b2_staticBody) || !bb ? ba : bb;
    if (!walk) return;
    for (b2ContactEdge* e = walk->GetContactList(); e && out.count < Collision::kMaxContacts; e = e->next) {
        b2Contact& contact = *e->contact;
        // The list also has contacts whose bounding boxes overlap without the shapes touching.
        if (!contact.IsTouching()) continue;
        Collider* ca = ColliderOf(contact.GetFixtureA());
        Collider* cb = ColliderOf(contact.GetFixtureB());
        // The body may carry other colliders, so both ends are matched; either collider can be
        // fixture A, hence the two cases.
        if (ca == &a && cb == &b)
            AppendPoints(contact, true, out.count, out.points, out.normals, out.separations);
        else if (ca == &b && cb == &a)
            AppendPoints(contact, false, out.count, out.points, out.normals, out.separations);
    }
}

}  // namespace engine
