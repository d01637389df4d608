// Pointer input of one World: touches (finger id, phase, screen position) and the mouse.
// Events come from SDL or from a headless script; each frame turns them into this frame's state.
// Screen positions are pixels with the origin at the bottom-left and y up.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ObjectWorld;

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::BEGAN;
    Vec2 position;
    Vec2 deltaPosition;
};

class InputSystem {
public:
    explicit InputSystem(ObjectWorld& world) : world_(world) {}

    // --- event sources ---------------------------------------------------------------------
    void TouchDown(int fingerId, Vec2 screenPos) { Queue({fingerId, TouchPhase::BEGAN, screenPos, {}}); }
    void TouchMove(int fingerId, Vec2 screenPos) { Queue({fingerId, TouchPhase::MOVED, screenPos, {}}); }
    void TouchUp(int fingerId, Vec2 screenPos) { Queue({fingerId, TouchPhase::ENDED, screenPos, {}}); }
    void TouchCancel(int fingerId, Vec2 screenPos) { Queue({fingerId, TouchPhase::CANCELED, screenPos, {}}); }
    void MouseMove(Vec2 screenPos);
    void MouseButton(bool down, Vec2 screenPos);
    void SetMousePresent(bool present) { mousePresent_ = present; }
    // Lowest free finger id, as touch screens reuse small ids. Ids are counted as they come and go
    // and the search goes on from where the last one stopped, so a script may put down thousands
    // of fingers at once.
    int FreeFingerId() const;

    // --- this frame's state ------------------------------------------------------------------
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    bool mousePresent() const { return mousePresent_; }
    Vec2 mousePosition() const { return mousePos_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    bool GetMouseButton() const { return mouseDown_; }
    bool GetMouseButtonDown() const { return mousePressedThisFrame_; }
    bool GetMouseButtonUp() const { return mouseReleasedThisFrame_; }

    // Called by the World at the start of each frame.
    void BeginFrame();

private:
    void Queue(Touch t);
    // Ids below this are tracked in the tables below; others (no touch screen gives them) are
    // searched for.
    static constexpr int kTrackedIds = 1 << 22;
    static bool Tracked(int id) { return id >= 0 && id < kTrackedIds; }
    void GrowTables(int id);
    bool Used(int id) const;
    int SlowFreeFingerId(int from) const;
    // The index in `next` of the touch with this id this frame, or -1.
    int FindTouch(const std::vector<Touch>& next, int id) const;
    bool ChangedThisFrame(const std::vector<int>& changed, int id) const;
    struct MouseEvent {
        bool isButton;
        bool down;
        Vec2 pos;
    };

    [[maybe_unused]] ObjectWorld& world_;
    std::deque<Touch> queue_;
    std::vector<Touch> touches_;
    std::vector<Touch> scratchTouches_, scratchLater_;
    std::vector<int> scratchChanged_;
    // By id: queued events, whether a touch is down, and this frame's touch index and change
    // (valid when the stamp is this frame's).
    std::vector<int> queuedById_;
    std::vector<char> downById_;
    std::vector<int> indexById_;
    std::vector<uint32_t> indexStamp_, changedStamp_;
    uint32_t stamp_ = 0;
    mutable int lowestMaybeFree_ = 0;  // every id below it is used
    std::deque<MouseEvent> mouseQueue_;
    bool mousePresent_ = false, mouseDown_ = false;
    bool mousePressedThisFrame_ = false, mouseReleasedThisFrame_ = false;
    Vec2 mousePos_, mouseDelta_;
};

}  // namespace engine
