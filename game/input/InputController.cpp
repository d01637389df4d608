#include "game/input/InputController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/IGestureListener.h"
#include "game/input/IRawInputListener.h"
#include "game/input/ITouchable.h"
#include "game/input/ScreenToWorld.h"

namespace game {

using engine::Vec2;

bool InputController::touchInputEnabled_ = true;
int InputController::inputDisabledCount_ = 0;

namespace {

// Objects of the colliders at a world point, in the physics layer's order (nearest the camera
// first), one entry per collider.
void CollidersAt(engine::World& world, Vec2 point, std::vector<engine::Collider*>& scratch,
                 std::vector<engine::Object*>& out) {
    out.clear();
    world.physics().OverlapPointAll(point, engine::kDefaultRaycastLayers, scratch);
    for (engine::Collider* c : scratch) out.push_back(&c->object());
}

}  // namespace

// --- the switch ---------------------------------------------------------------------------------

void InputController::SetInputEnabled(bool enabled, engine::Log& log) {
    inputDisabledCount_ += enabled ? -1 : 1;
    if (inputDisabledCount_ < 0) inputDisabledCount_ = 0;
    touchInputEnabled_ = inputDisabledCount_ <= 0;
    log.Debug(engine::Format("INPUT ENABLED: ", touchInputEnabled_ ? "True" : "False",
                             " (disable requests: ", inputDisabledCount_, ")"));
}

void InputController::ResetForTests() {
    touchInputEnabled_ = true;
    inputDisabledCount_ = 0;
}

// --- lifecycle ----------------------------------------------------------------------------------

void InputController::OnCreate() {
    // Touches never arrive twice: the engine's input keeps touches and the mouse apart (the SDL
    // backend drops the mouse events it synthesises from touches).
    UpdateListeners();
}

void InputController::UpdateListeners() {
    rawInputListeners_.clear();
    gestureListeners_.clear();
    for (auto* l : world().FindObjectsOfType<IRawInputListener>()) rawInputListeners_.emplace_back(l);
    for (auto* l : world().FindObjectsOfType<IGestureListener>()) gestureListeners_.emplace_back(l);
}

void InputController::Update() {
    if (!touchInputEnabled_) return;
    HandleMouse();
    // This frame's touches only change when the next frame begins, so walking them is safe
    // whatever the listeners do.
    const std::vector<engine::Touch>& frameTouches = world().input().touches();
    for (const engine::Touch& t : frameTouches) {
        switch (t.phase) {
            case engine::TouchPhase::BEGAN:
                HandleTouchBegan(t.fingerId, t.position);
                break;
            case engine::TouchPhase::STATIONARY:
                HandleTouchStationary(t.fingerId, t.position);
                break;
            case engine::TouchPhase::MOVED:
                HandleTouchMoved(t.fingerId, t.position);
                break;
            case engine::TouchPhase::ENDED:
                HandleTouchEnded(t.fingerId, t.position);
                break;
            case engine::TouchPhase::CANCELED:
                HandleTouchCanceled(t.fingerId);
                break;
        }
    }
}

void InputController::HandleMouse() {
    const engine::InputSystem& in = world().input();
    if (!in.mousePresent()) return;
    Vec2 p = in.mousePosition();
    if (in.GetMouseButtonDown()) {
        HandleTouchBegan(MOUSE_TOUCH_ID, p);
    } else if (in.GetMouseButtonUp()) {
        HandleTouchEnded(MOUSE_TOUCH_ID, p);
    } else if (in.GetMouseButton()) {
        Vec2 d = in.mouseDelta();
        if (std::fabs(d.x) > 0.1f || std::fabs(d.y) > 0.1f)
            HandleTouchMoved(MOUSE_TOUCH_ID, p);
        else
            HandleTouchStationary(MOUSE_TOUCH_ID, p);
    }
}

// --- hit tests ----------------------------------------------------------------------------------

bool InputController::InsideTouchRoot(ITouchable* touchable) const {
    engine::Object* root = enabledTouchRoot.get();
    if (!root) return true;
    auto* c = dynamic_cast<engine::Component*>(touchable);
    if (!c || !root->activeInHierarchy() || !c->object().activeInHierarchy()) return false;
    return &c->object() == root || c->object().IsChildOf(root);
}

std::vector<ITouchable*> InputController::RayCastCheck(Vec2 screenPosition) const {
    std::vector<ITouchable*> result;
    RayCastCheckInto(screenPosition, result);
    return result;
}

void InputController::RayCastCheckInto(Vec2 screenPosition, std::vector<ITouchable*>& out) const {
    out.clear();
    CollidersAt(world(), ScreenToWorld(*this, screenPosition), colliderScratch_, hitScratch_);
    for (engine::Object* o : hitScratch_) {
        foundScratch_.clear();
        o->GetComponents(foundScratch_);
        if (foundScratch_.empty() || !InsideTouchRoot(foundScratch_.front())) continue;
        out.insert(out.end(), foundScratch_.begin(), foundScratch_.end());
    }
}

std::vector<ITouchable*> InputController::RemovingDuplicateTouches(const std::vector<ITouchable*>& list) {
    std::vector<ITouchable*> out;
    out.reserve(list.size());
    for (ITouchable* t : list)
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

// --- phases -------------------------------------------------------------------------------------
// Listener lists are walked by index: a call may rebuild them (UpdateListeners).

void InputController::CancelTouchables(Touch& touch) {
    std::vector<engine::Ref<ITouchable>> gone = std::move(touch.touchablesDown);
    touch.touchablesDown.clear();
    for (auto& t : gone)
        if (ITouchable* tt = t.get()) tt->OnTouchCancelled();
}

void InputController::HandleTouchBegan(int id, Vec2 p) {
    world().log().Debug(engine::Format("Touch began: ", id));
    for (size_t i = 0; i < rawInputListeners_.size(); ++i)
        if (auto* l = rawInputListeners_[i].get()) l->OnRawTouchBegan(id, p);

    // A touch id still tracked means its end never reached us (cancelled by the system, or
    // lifted while input was off). Keeping the stale record would hold its touchables captured
    // for the rest of the scene, so it is cancelled and the new touch tracked instead.
    if (auto it = touches_.find(id); it != touches_.end()) {
        world().log().Error("Already tracking touch: " + std::to_string(id));
        Touch stale = std::move(it->second);
        touches_.erase(it);
        CancelTouchables(stale);
    }

    Touch touch;
    touch.touchDownScreenPoint = p;
    touch.touchDownTime = world().time().unscaledTime();
    std::vector<ITouchable*> down = RemovingDuplicateTouches(RayCastCheck(p));
    touch.touchablesDown.reserve(down.size());
    for (ITouchable* t : down) touch.touchablesDown.emplace_back(t);
    touches_[id] = touch;
    for (ITouchable* t : down) t->OnTouchDown();
}

void InputController::HandleTouchStationary(int id, Vec2 p) {
    for (size_t i = 0; i < rawInputListeners_.size(); ++i)
        if (auto* l = rawInputListeners_[i].get()) l->OnRawTouchStationary(id, p);
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // Records change only in these handlers, never inside a touchable's call.
    const auto& down = it->second.touchablesDown;
    for (size_t i = 0; i < down.size(); ++i)
        if (ITouchable* t = down[i].get()) t->OnTouchStationary();
}

void InputController::HandleTouchMoved(int id, Vec2 p) {
    for (size_t i = 0; i < rawInputListeners_.size(); ++i)
        if (auto* l = rawInputListeners_[i].get()) l->OnRawTouchMoved(id, p);
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    std::vector<ITouchable*>& hits = movedHitsScratch_;
    RayCastCheckInto(p, hits);
    // Only touch-down decides who follows a touch: objects the finger slides onto hear nothing.
    std::vector<ITouchable*>& left = movedLeftScratch_;
    left.clear();
    auto& down = it->second.touchablesDown;
    for (auto& t : down) {
        ITouchable* tt = t.get();
        if (tt && std::find(hits.begin(), hits.end(), tt) == hits.end()) left.push_back(tt);
    }
    if (left.empty()) return;
    down.erase(std::remove_if(down.begin(), down.end(),
                              [&](const engine::Ref<ITouchable>& t) {
                                  return !t || std::find(left.begin(), left.end(), t.get()) != left.end();
                              }),
               down.end());
    for (ITouchable* t : left) t->OnTouchCancelled();
}

void InputController::HandleTouchEnded(int id, Vec2 p) {
    world().log().Debug(engine::Format("Touch ended: ", id));
    for (size_t i = 0; i < rawInputListeners_.size(); ++i)
        if (auto* l = rawInputListeners_[i].get()) l->OnRawTouchEnded(id, p);
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch touch = std::move(it->second);
    touches_.erase(it);

    std::vector<ITouchable*> hits = RayCastCheck(p);
    // Both points with the same camera state, so a camera that moved meanwhile does not count.
    Vec2 start = ScreenToWorld(*this, touch.touchDownScreenPoint);
    // The move in world units from the move on screen (the camera's map is a scale plus an offset),
    // in doubles: converting each point first would round differently at different places, so
    // the same gesture could be a tap here and not there.
    double perPixel = 1;
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) cam = GetComponent<engine::Camera>();
    if (cam && cam->pixelHeight() > 0)
        perPixel = 2.0 * static_cast<double>(cam->orthographicSize) / cam->pixelHeight();
    const double dx = (static_cast<double>(p.x) - touch.touchDownScreenPoint.x) * perPixel;
    const double dy = (static_cast<double>(p.y) - touch.touchDownScreenPoint.y) * perPixel;
    const double distance = std::hypot(dx, dy);
    bool countsAsTap =
        world().time().unscaledTime() - touch.touchDownTime < TAP_MAX_SECONDS && distance < TAP_MAX_DISTANCE;
    for (ITouchable* hit : hits) {
        auto& down = touch.touchablesDown;
        auto f = std::find_if(down.begin(), down.end(),
                              [&](const engine::Ref<ITouchable>& t) { return t.get() == hit; });
        if (f == down.end()) continue;
        down.erase(f);  // told once even when hit through several colliders
        hit->OnTouchUp(countsAsTap);
    }

    if (distance >= SWIPE_MIN_DISTANCE) {
        // A tie is horizontal; sides within a millionth of each other are a tie, so that the
        // rounding of screen points cannot turn an exact diagonal vertical.
        const bool vertical = std::fabs(dy) > std::fabs(dx) * (1 + 1e-6);
        Vec2 dir = vertical ? Vec2{0, dy > 0 ? 1.0f : -1.0f} : Vec2{dx >= 0 ? 1.0f : -1.0f, 0};
        for (size_t i = 0; i < gestureListeners_.size(); ++i)
            if (auto* l = gestureListeners_[i].get()) l->OnSwipe(start, dir);
    }
}

void InputController::HandleTouchCanceled(int id) {
    for (size_t i = 0; i < rawInputListeners_.size(); ++i)
        if (auto* l = rawInputListeners_[i].get()) l->OnRawTouchCanceled(id);
    // The system took the touch away: its touchables must not stay captured (a held clock, a
    // pressed button) waiting for an end that will never come.
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch touch = std::move(it->second);
    touches_.erase(it);
    CancelTouchables(touch);
}

}  // namespace game
