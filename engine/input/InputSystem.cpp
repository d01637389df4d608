#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {

void InputSystem::MouseMove(Vec2 screenPos) { mouseQueue_.push_back({false, false, screenPos}); }
void InputSystem::MouseButton(bool down, Vec2 screenPos) { mouseQueue_.push_back({true, down, screenPos}); }

int InputSystem::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.fingerId == id && t.phase != TouchPhase::ENDED && t.phase != TouchPhase::CANCELED;
        });
        used = used || std::any_of(queue_.begin(), queue_.end(), [&](const Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

void InputSystem::BeginFrame() {
    // Fingers that ended last frame are gone; the rest stand still unless an event moves them.
    // Member buffers, reused every frame: no allocation once they have grown.
    std::vector<Touch>& next = scratchTouches_;
    next.clear();
    for (auto& t : touches_) {
        if (t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED) continue;
        Touch s = t;
        s.phase = TouchPhase::STATIONARY;
        s.deltaPosition = {};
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
        bool seen = std::find(changed.begin(), changed.end(), e.fingerId) != changed.end();
        auto it = std::find_if(next.begin(), next.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (e.phase == TouchPhase::MOVED) {
            if (it == next.end()) continue;  // a move without a down: nothing to move
            if (seen && it->phase != TouchPhase::MOVED) {
                later.push_back(e);
                continue;
            }
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            it->phase = TouchPhase::MOVED;
            if (!seen) changed.push_back(e.fingerId);
            continue;
        }
        if (seen) {
            later.push_back(e);
            // Keep the order of this finger's later events.
            while (!queue_.empty() && queue_.front().fingerId == e.fingerId) {
                later.push_back(queue_.front());
                queue_.pop_front();
            }
            continue;
        }
        changed.push_back(e.fingerId);
        if (e.phase == TouchPhase::BEGAN) {
            if (it != next.end()) {
                // A new touch with an id still tracked: the game sees the new touch begin.
                it->phase = TouchPhase::BEGAN;
                it->position = e.position;
                it->deltaPosition = {};
            } else {
                next.push_back(e);
            }
        } else if (it != next.end()) {
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            it->phase = e.phase;
        }
    }
    for (auto& t : later) queue_.push_back(t);
    touches_.swap(next);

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
