#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {

void InputSystem::MouseMove(Vec2 screenPos) { mouseQueue_.push_back({false, false, screenPos}); }
void InputSystem::MouseButton(bool down, Vec2 screenPos) { mouseQueue_.push_back({true, down, screenPos}); }

void InputSystem::GrowTables(int id) {
    if (id < static_cast<int>(queuedById_.size())) return;
    const size_t size = std::min<size_t>(kTrackedIds, std::max<size_t>(64, static_cast<size_t>(id) * 2 + 1));
    queuedById_.resize(size, 0);
    downById_.resize(size, 0);
    indexById_.resize(size, -1);
    indexStamp_.resize(size, 0);
    changedStamp_.resize(size, 0);
}

void InputSystem::Queue(Touch t) {
    if (Tracked(t.fingerId)) {
        GrowTables(t.fingerId);
        ++queuedById_[t.fingerId];
    }
    queue_.push_back(t);
}

bool InputSystem::Used(int id) const {
    return id < static_cast<int>(queuedById_.size()) && (queuedById_[id] > 0 || downById_[id]);
}

int InputSystem::FreeFingerId() const {
    int id = lowestMaybeFree_;
    while (id < kTrackedIds && Used(id)) ++id;
    lowestMaybeFree_ = id;
    return id < kTrackedIds ? id : SlowFreeFingerId(kTrackedIds);
}

int InputSystem::SlowFreeFingerId(int from) const {
    for (int id = from;; ++id) {
        bool used = std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.fingerId == id && t.phase != TouchPhase::ENDED && t.phase != TouchPhase::CANCELED;
        });
        used = used || std::any_of(queue_.begin(), queue_.end(), [&](const Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

int InputSystem::FindTouch(const std::vector<Touch>& next, int id) const {
    if (Tracked(id)) return id < static_cast<int>(indexStamp_.size()) && indexStamp_[id] == stamp_ ? indexById_[id] : -1;
    auto it = std::find_if(next.begin(), next.end(), [&](const Touch& t) { return t.fingerId == id; });
    return it == next.end() ? -1 : static_cast<int>(it - next.begin());
}

bool InputSystem::ChangedThisFrame(const std::vector<int>& changed, int id) const {
    if (Tracked(id)) return id < static_cast<int>(changedStamp_.size()) && changedStamp_[id] == stamp_;
    return std::find(changed.begin(), changed.end(), id) != changed.end();
}

void InputSystem::BeginFrame() {
    // Per-id lookups below take constant time: a frame costs time in proportion to its events.
    ++stamp_;
    auto track = [this](int id, int index) {
        if (!Tracked(id)) return;
        GrowTables(id);
        indexById_[id] = index;
        indexStamp_[id] = stamp_;
    };
    auto markChanged = [this](std::vector<int>& changed, int id) {
        changed.push_back(id);
        if (Tracked(id)) changedStamp_[id] = stamp_;
    };
    // Fingers that ended last frame are gone; the rest stand still unless an event moves them.
    // Member buffers, reused every frame: no allocation once they have grown.
    std::vector<Touch>& next = scratchTouches_;
    next.clear();
    for (auto& t : touches_) {
        if (t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED) continue;
        Touch s = t;
        s.phase = TouchPhase::STATIONARY;
        s.deltaPosition = {};
        track(s.fingerId, static_cast<int>(next.size()));
        next.push_back(s);
    }
    // Each finger changes phase at most once a frame, so a down and up within one frame are seen
    // as a down in this frame and an up in the next; moves of one finger within a frame merge.
    std::vector<int>& changed = scratchChanged_;
    changed.clear();
    std::vector<Touch>& later = scratchLater_;
    later.clear();
    while (!queue_.empty()) {
        Touch e = queue_.front();
        queue_.pop_front();
        if (Tracked(e.fingerId)) --queuedById_[e.fingerId];
        bool seen = ChangedThisFrame(changed, e.fingerId);
        const int found = FindTouch(next, e.fingerId);
        Touch* it = found < 0 ? nullptr : &next[static_cast<size_t>(found)];
        if (e.phase == TouchPhase::MOVED) {
            if (!it) continue;  // a move without a down: nothing to move
            if (seen && it->phase != TouchPhase::MOVED) {
                later.push_back(e);
                continue;
            }
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            it->phase = TouchPhase::MOVED;
            if (!seen) markChanged(changed, e.fingerId);
            continue;
        }
        if (seen) {
            later.push_back(e);
            // Keep the order of this finger's later events.
            while (!queue_.empty() && queue_.front().fingerId == e.fingerId) {
                later.push_back(queue_.front());
                if (Tracked(e.fingerId)) --queuedById_[e.fingerId];
                queue_.pop_front();
            }
            continue;
        }
        markChanged(changed, e.fingerId);
        if (e.phase == TouchPhase::BEGAN) {
            if (it) {
                // A new touch with an id still tracked: the game sees the new touch begin.
                it->phase = TouchPhase::BEGAN;
                it->position = e.position;
                it->deltaPosition = {};
            } else {
                track(e.fingerId, static_cast<int>(next.size()));
                next.push_back(e);
            }
        } else if (it) {
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            it->phase = e.phase;
        }
    }
    for (auto& t : later) Queue(t);
    // Which ids are down now: the old touches let go of theirs, the new ones take them.
    for (const Touch& t : touches_)
        if (Tracked(t.fingerId)) downById_[t.fingerId] = 0;
    touches_.swap(next);
    for (const Touch& t : touches_)
        if (Tracked(t.fingerId) && t.phase != TouchPhase::ENDED && t.phase != TouchPhase::CANCELED)
            downById_[t.fingerId] = 1;
    // Ids were let go this frame: the next search starts from the bottom again (once a frame).
    lowestMaybeFree_ = 0;

    // The mouse: one button change a frame, like fingers.
    Vec2 before = mousePos_;
    mousePressedThisFrame_ = mouseReleasedThisFrame_ = false;
    while (!mouseQueue_.empty()) {
        MouseEvent m = mouseQueue_.front();
        if (m.isButton) {
            if (mousePressedThisFrame_ || mouseReleasedThisFrame_) break;
            mouseQueue_.pop_front();
            mousePos_ = m.pos;
            if (m.down && !mouseDown_) mousePressedThisFrame_ = true;
            if (!m.down && mouseDown_) mouseReleasedThisFrame_ = true;
            mouseDown_ = m.down;
        } else {
            mouseQueue_.pop_front();
            mousePos_ = m.pos;
        }
    }
    mouseDelta_ = mousePos_ - before;
}

}  // namespace engine
