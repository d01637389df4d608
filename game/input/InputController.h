// Turns the world's pointer input into calls on touchables, raw-touch listeners and swipe
// listeners; one per scene, on the main camera's object. Also holds the process-wide input switch.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Log;
}  // namespace engine

namespace game {

class ITouchable;
class IRawInputListener;
class IGestureListener;

class InputController : public engine::Component {
public:
    // A touch shorter than this (unscaled seconds) can be a tap...
    static constexpr double TAP_MAX_SECONDS = 0.5;
    // ...if it also travelled less than this (world units).
    static constexpr float TAP_MAX_DISTANCE = 2.0f;
    // A release at least this far from the start (world units) is a swipe.
    static constexpr float SWIPE_MIN_DISTANCE = 8.0f;
    // The mouse is always this touch id.
    static constexpr int MOUSE_TOUCH_ID = 0;

    struct Touch {
        engine::Vec2 touchDownScreenPoint;
        double touchDownTime = 0;
        std::vector<engine::Ref<ITouchable>> touchablesDown;
    };

    // When set, only touchables inside this subtree hear touches (a modal overlay).
    engine::Ref<engine::Object> enabledTouchRoot;

    // --- the process-wide switch --------------------------------------------------------------
    // Counted: n disable requests need n enable requests; surplus enables are forgotten. Each
    // change is a trace line in the caller's log.
    static void SetInputEnabled(bool enabled, engine::Log& log);
    static bool IsInputEnabled() { return touchInputEnabled_; }
    static int InputDisabledCount() { return inputDisabledCount_; }
    // Back to program start (tests call it in their fixture).
    static void ResetForTests();

    // Rebuilds the raw and gesture listener lists from the loaded scene (active objects only);
    // listeners made later hear nothing until the next call.
    void UpdateListeners();

    const std::map<int, Touch>& touches() const { return touches_; }
    // Touchables under a screen point, in hit order (one entry per collider hit).
    std::vector<ITouchable*> RayCastCheck(engine::Vec2 screenPosition) const;
    static std::vector<ITouchable*> RemovingDuplicateTouches(const std::vector<ITouchable*>& list);

    void OnCreate() override;
    void Update() override;

private:
    void HandleMouse();
    void HandleTouchBegan(int id, engine::Vec2 p);
    void HandleTouchMoved(int id, engine::Vec2 p);
    void HandleTouchStationary(int id, engine::Vec2 p);
    void HandleTouchEnded(int id, engine::Vec2 p);
    void HandleTouchCanceled(int id);
    // Every touchable still following the record hears that its touch is gone.
    static void CancelTouchables(Touch& touch);
    void RayCastCheckInto(engine::Vec2 screenPosition, std::vector<ITouchable*>& out) const;
    bool InsideTouchRoot(ITouchable* touchable) const;

    static bool touchInputEnabled_;
    static int inputDisabledCount_;

    std::map<int, Touch> touches_;
    std::vector<engine::Ref<IRawInputListener>> rawInputListeners_;
    std::vector<engine::Ref<IGestureListener>> gestureListeners_;
    // Kept between hit tests so a moving finger does not allocate once warmed up.
    mutable std::vector<engine::Object*> hitScratch_;
    mutable std::vector<engine::Collider*> colliderScratch_;
    mutable std::vector<ITouchable*> foundScratch_;
    std::vector<ITouchable*> movedHitsScratch_, movedLeftScratch_;
};

}  // namespace game
