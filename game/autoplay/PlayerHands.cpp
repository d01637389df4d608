/*
 * Turns gestures into touch events in the world's input. The world-point methods convert with
 * ScreenOf and pass on to the Screen ones, which keep `down_` and `downAt_` in step: entry i of
 * each belongs to the same finger. OnDestroy uses these lists to lift what is still down. The
 * gesture routines put a frame between down, move and up.
 */
#include "game/autoplay/PlayerHands.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/input/ScreenToWorld.h"

namespace game {

// The point is taken at depth 0. Without a main camera it comes back unchanged.
engine::Vec2 PlayerHands::ScreenOf(engine::Vec2 world) const {
    engine::Camera* camera = engine::Camera::main(const_cast<PlayerHands*>(this)->world());
    return camera ? camera->WorldToScreenPoint({world, 0}).xy() : world;
}

engine::Vec2 PlayerHands::WorldOf(engine::Vec2 screen) const { return ScreenToWorld(*this, screen); }

engine::Vec2 PlayerHands::ScreenSize() const {
    engine::Camera* camera = engine::Camera::main(const_cast<PlayerHands*>(this)->world());
    if (!camera) return {};
    return {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
}

int PlayerHands::FingerDownScreen(engine::Vec2 screen) {
    engine::InputSystem& input = world().input();
    const int finger = input.FreeFingerId();
    input.TouchDown(finger, screen);
    down_.push_back(finger);
    downAt_.push_back(screen);
    return finger;
}

void PlayerHands::FingerMoveScreen(int finger, engine::Vec2 screen) {
    world().input().TouchMove(finger, screen);
    // The last position is kept for OnDestroy. A finger that is not in the list still has its move
    // sent, but nothing is recorded.
    for (size_t i = 0; i < down_.size(); ++i)
        if (down_[i] == finger) downAt_[i] = screen;
}

void PlayerHands::FingerUpScreen(int finger, engine::Vec2 screen) {
    world().input().TouchUp(finger, screen);
    for (size_t i = 0; i < down_.size(); ++i)
        if (down_[i] == finger) {
            // Both lists lose the same index, or later positions would belong to the wrong
            // fingers.
            down_.erase(down_.begin() + static_cast<long>(i));
            downAt_.erase(downAt_.begin() + static_cast<long>(i));
            break;
        }
}

int PlayerHands::FingerDown(engine::Vec2 world) { return FingerDownScreen(ScreenOf(world)); }
void PlayerHands::FingerMove(int finger, engine::Vec2 world) { FingerMoveScreen(finger, ScreenOf(world)); }
void PlayerHands::FingerUp(int finger, engine::Vec2 world) { FingerUpScreen(finger, ScreenOf(world)); }

void PlayerHands::OnDestroy() {
    // Sends the lifts directly, since FingerUpScreen would erase entries from the lists this loop
    // walks.
    for (size_t i = 0; i < down_.size(); ++i) world().input().TouchUp(down_[i], downAt_[i]);
    down_.clear();
    downAt_.clear();
}

engine::Routine PlayerHands::TapScreen(engine::Vec2 screen) {
    const int finger = FingerDownScreen(screen);
    co_await engine::NextFrame();
    FingerUpScreen(finger, screen);
    co_await engine::NextFrame();
}

// The point is converted again for the lift, so with a moving camera the finger comes up on
// another pixel but at the same world point. TapScreen keeps the pixel instead.
engine::Routine PlayerHands::Tap(engine::Vec2 world) {
    const int finger = FingerDown(world);
    co_await engine::NextFrame();
    FingerUp(finger, world);
    co_await engine::NextFrame();
}

engine::Routine PlayerHands::Press(engine::Vec2 world, float seconds) {
    const int finger = FingerDown(world);
    co_await engine::Seconds(seconds);
    FingerUp(finger, world);
    co_await engine::NextFrame();
}

engine::Routine PlayerHands::Drag(engine::Vec2 from, engine::Vec2 to, float seconds) {
    std::vector<engine::Vec2> points;
    points.push_back(from);
    points.push_back(to);
    co_await DragPath(std::move(points), seconds);
}

// The points are taken by value because the routine outlives the call that started it. An empty
// path sends no touch.
engine::Routine PlayerHands::DragPath(std::vector<engine::Vec2> points, float seconds) {
    if (points.empty()) co_return;
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += engine::Vec2::Distance(points[i - 1], points[i]);
    const int finger = FingerDown(points.front());
    const double start = world().time().time();
    engine::Vec2 at = points.front();
    for (;;) {
        co_await engine::NextFrame();
        // Zero or negative seconds give a share of 1, so the finger goes to the end in a single
        // move.
        const float t = seconds > 0 ? static_cast<float>((world().time().time() - start) / seconds) : 1.0f;
        // The point a share t of the path's length along it.
        float along = std::clamp(t, 0.0f, 1.0f) * total;
        // Used when no leg takes the distance: all points are the same, or rounding leaves a
        // little over after the last leg.
        at = points.back();
        for (size_t i = 1; i < points.size(); ++i) {
            const float leg = engine::Vec2::Distance(points[i - 1], points[i]);
            // For (0,0), (3,0), (3,4) the total is 7. At half time `along` is 3.5; the first leg
            // uses up 3, and the remaining 0.5 of 4 gives (3, 0.5). The test on `leg` avoids a
            // division by zero.
            if (along <= leg && leg > 0) {
                at = engine::Vec2::Lerp(points[i - 1], points[i], along / leg);
                break;
            }
            along -= leg;
        }
        FingerMove(finger, at);
        // The small tolerance ends the drag when rounding leaves the share just under 1.
        if (t >= 1.0f - 1e-4f) break;
    }
    co_await engine::NextFrame();
    FingerUp(finger, at);
    co_await engine::NextFrame();
}

engine::Routine PlayerHands::LeadAndLift(int finger, engine::Vec2 from, std::vector<engine::Vec2> points,
                                         int framesEach, float holdSeconds) {
    engine::Vec2 at = from;
    for (const engine::Vec2 to : points) {
        const engine::Vec2 start = at;
        for (int i = 1; i <= framesEach; ++i) {
            // With 4 frames, a line from (0,0) to (4,0) is sent as x = 1, 2, 3, 4, so each line
            // ends exactly on its point.
            at = start + (to - start) * (static_cast<float>(i) / static_cast<float>(framesEach));
            FingerMove(finger, at);
            co_await engine::NextFrame();
        }
    }
    co_await engine::Seconds(holdSeconds);
    // Returns without waiting a frame after the lift, unlike the other gestures here; a caller
    // that needs one waits itself.
    FingerUp(finger, at);
}

engine::Routine PlayerHands::Swipe(engine::Vec2 from, engine::Vec2 to, bool fast) {
    // Both ends are converted once, before the touch goes down, so a camera that pans does not
    // bend the swipe as it would a Drag.
    co_await SwipeScreen(ScreenOf(from), ScreenOf(to), fast);
}

engine::Routine PlayerHands::SwipeScreen(engine::Vec2 from, engine::Vec2 to, bool fast) {
    const int finger = FingerDownScreen(from);
    if (fast) {
        co_await engine::NextFrame();
        FingerMoveScreen(finger, to);
    } else {
        const double start = world().time().time();
        for (;;) {
            co_await engine::NextFrame();
            // After 0.1 s the share is 0.4. It is capped at 1 below, so a long frame cannot carry
            // the finger past `to`.
            const float t = static_cast<float>((world().time().time() - start) / 0.25);
            FingerMoveScreen(finger, engine::Vec2::Lerp(from, to, std::min(t, 1.0f)));
            if (t >= 1.0f - 1e-4f) break;
        }
    }
    co_await engine::NextFrame();
    FingerUpScreen(finger, to);
    co_await engine::NextFrame();
}

}  // namespace game
