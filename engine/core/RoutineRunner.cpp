/*
 * Keeps one heap entry per started routine and carries it from wait to wait: Start runs the first
 * step, Tick resumes the innermost coroutine once its wait is over, and AfterStep turns what the
 * step left in the shared RoutineState into a resume time. Ending a routine only marks its entry
 * dead. Compact frees the entry, and with it the coroutine frame, once busy_ and ticking_ show
 * that no step or pass is under way.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are sums of floats: a wait of 0.3 s must not miss the frame at 0.29999.
constexpr double kTimeSlack = 1e-5;
}

RoutineRunner::~RoutineRunner() {
    // Destroy routine frames before the owners they may point at.
    entries_.clear();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = Ref<Component>(&owner);
    e->ownerRaw = &owner;
    e->state = std::make_unique<RoutineState>();
    e->routine = std::move(routine);
    auto h = e->routine.handle();
    // The awaiters write their wait through this pointer, so it must be set before the first
    // resume.
    h.promise().state = e->state.get();
    e->state->leaf = h;
    owner.internal().routineCount++;
    RoutineHandle handle{e->id};
    // This reference survives growth of entries_: if the step starts more routines, only the
    // owning pointers move.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    // The first step runs inside the starting call.
    ++busy_;
    h.resume();
    --busy_;
    if (!AfterStep(ref)) Finish(ref);
    Compact();
    return handle;
}

bool RoutineRunner::AfterStep(Entry& e) {
    RoutineState& st = *e.state;
    if (st.error) {
        try {
            std::rethrow_exception(st.error);
        } catch (const std::exception& ex) {
            log_.Error(Format("routine on \"", e.ownerRaw->object().path(), "\" threw: ", ex.what()));
        } catch (...) {
            log_.Error(Format("routine on \"", e.ownerRaw->object().path(), "\" threw"));
        }
        return false;
    }
    if (st.done || e.routine.handle().done()) return false;
    e.suspendedFrame = time_.frameCount();
    e.unscaled = st.wait == RoutineState::Wait::UNSCALED_SECONDS;
    double now = e.unscaled ? time_.unscaledTime() : time_.time();
    // Seconds(0.5) awaited at time 2.0 resumes at 2.5; waits without a duration store the current
    // time, which Tick does not read.
    e.resumeAt = now + (st.wait == RoutineState::Wait::SECONDS || e.unscaled ? st.seconds : 0.0);
    return true;
}

void RoutineRunner::Finish(Entry& e) {
    // A routine that stopped itself is already dead when its step returns; this check keeps the
    // owner's count from dropping twice.
    if (e.dead) return;
    e.dead = true;
    if (auto* o = e.owner.get()) o->internal().routineCount--;
}

void RoutineRunner::Compact() {
    // A routine may stop itself or others while it runs: frames go only once nothing runs.
    if (busy_ > 0 || ticking_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& p) { return p->dead; }),
                   entries_.end());
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id && !e->dead) {
            Finish(*e);
            // Compact may erase from the list being walked, so the loop must end here.
            Compact();
            return;
        }
}

void RoutineRunner::StopAllOf(const Component& owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto& e = *entries_[i];
        if (!e.dead && e.ownerRaw == &owner) {
            Finish(e);
        }
    }
    Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    // A stopped entry can stay in the list until Compact runs, so finding the id is not enough.
    for (auto& e : entries_)
        if (e->id == handle.id) return !e->dead;
    return false;
}

void RoutineRunner::Tick() {
    ticking_ = true;
    const int64_t frame = time_.frameCount();
    const double now = time_.time(), unscaledNow = time_.unscaledTime();
    // Routines started during this pass ran their first step already; they wait for a later frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        Component* owner = e.owner.get();
        if (!owner || owner->internal().destroyed || owner->object().isDestroying() ||
            !owner->object().activeInHierarchy()) {
            Finish(e);
            continue;
        }
        // A routine suspended in frame 10 resumes in frame 11 at the earliest, even after
        // Seconds(0).
        if (frame <= e.suspendedFrame) continue;
        RoutineState& st = *e.state;
        bool ready = false;
        switch (st.wait) {
            case RoutineState::Wait::NONE:
            case RoutineState::Wait::FRAME: ready = true; break;
            case RoutineState::Wait::SECONDS: ready = now + kTimeSlack >= e.resumeAt; break;
            case RoutineState::Wait::UNSCALED_SECONDS: ready = unscaledNow + kTimeSlack >= e.resumeAt; break;
            case RoutineState::Wait::UNTIL: ready = !st.until || st.until(); break;
        }
        if (!ready) continue;
        // The old wait is cleared before the resume because the step stores its next wait in the
        // same fields.
        st.wait = RoutineState::Wait::NONE;
        st.until = nullptr;
        ++busy_;
        // If the leaf ends, the routine awaiting it goes on within this same call.
        st.leaf.resume();
        --busy_;
        if (!AfterStep(e)) Finish(e);
    }
    ticking_ = false;
    Compact();
}

}  // namespace engine
