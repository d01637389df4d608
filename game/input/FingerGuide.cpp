/*
 * Plays the pointing gesture as a chain of tweens and timed callbacks. Begin pops the finger up,
 * HandleWaypoint travels one leg and schedules itself again, and OnCompleted shrinks the finger
 * and may call Begin for another run. The callbacks inside a run carry its number and do nothing
 * once run_ has moved on. Input is held off by a single request, taken in OnStart and given back
 * when a run completes, no route is found, or the guide is disabled or destroyed.
 */
#include "game/input/FingerGuide.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/world/World.h"
#include "game/input/FingerGuideWaypoint.h"
#include "game/input/InputController.h"
#include "game/util/TimeUtil.h"

namespace game {

using engine::Tween;
using engine::Vec2;

void FingerGuide::OnCreate() {
    engine::Vec3 s = object().localScale();
    initialScale = {s.x, s.y};
    // Zero size hides the finger until Begin. The scale is saved first because SetHoldMode builds
    // its targets from it.
    object().SetLocalScale({0, 0, s.z});
}

void FingerGuide::OnStart() {
    waypoints.clear();
    engine::Object* routeRoot = object().parent() ? object().parent() : &object();
    std::vector<FingerGuideWaypoint*> found = routeRoot->GetComponentsInChildren<FingerGuideWaypoint>();
    // The sort is stable, so waypoints with equal order numbers stay in the order they were found.
    std::stable_sort(found.begin(), found.end(), [](const FingerGuideWaypoint* a, const FingerGuideWaypoint* b) {
        return a->orderNumber < b->orderNumber;
    });
    for (FingerGuideWaypoint* w : found) waypoints.emplace_back(w);

    if (playAtStart)
        TimeUtil::AfterSeconds(*this, kStartDelaySeconds, [self = engine::Ref<FingerGuide>(this)] {
            if (auto* g = self.get()) g->Begin();
        });
    if (disableInputWhenGuiding && !holdsInputDisable_) {
        InputController::SetInputEnabled(false, world().log());
        holdsInputDisable_ = true;
    }
}

void FingerGuide::Begin() {
    // Raised before the route is checked, so even a Begin that finds no waypoints stops the
    // callbacks of an earlier run.
    ++run_;
    if (waypoints.empty() || !waypoints.front()) {
        // Nothing to show: hand input back rather than leave the scene frozen.
        world().log().Error("FingerGuide on \"" + object().path() + "\": no waypoints in its route");
        ReleaseInput();
        return;
    }
    currentWaypoint = 0;
    // Stops the earlier run's tweens from pulling at the finger; its waiting timers are stopped by
    // the run number instead.
    Tween::CancelAll(object());
    engine::Vec3 at = waypoints.front()->object().position();
    object().SetPosition({at.x, at.y, object().position().z});
    const int run = run_;
    Tween::Scale(object(), Vec2{kShownScale, kShownScale}, kPopUpSeconds)
        .SetEase(engine::Ease::SPRING)
        .OnComplete([self = engine::Ref<FingerGuide>(this), run] {
            auto* g = self.get();
            if (!g || g->run_ != run) return;
            TimeUtil::AfterSeconds(*g, kPauseSeconds, [self, run] {
                if (auto* gg = self.get(); gg && gg->run_ == run) gg->HandleWaypoint();
            });
        });
}

void FingerGuide::HandleWaypoint() {
    const int last = static_cast<int>(waypoints.size()) - 1;
    // With three waypoints last is 2: the calls at 0 and 1 each start a leg and the call at 2
    // completes the run. A single waypoint completes right after the pop-up.
    if (currentWaypoint >= last) {
        OnCompleted();
        return;
    }
    FingerGuideWaypoint* next = waypoints[static_cast<size_t>(currentWaypoint) + 1].get();
    if (!next) {  // a waypoint went away mid-run: end the run where it stands
        OnCompleted();
        return;
    }
    // The pose changes before the finger sets off, not on arrival: the press takes 0.2 seconds and
    // the move waits 0.5. TAP gets the same unpressed pose as PASS_THROUGH.
    SetHoldMode(next->eventType == FingerGuideWaypoint::EventType::HOLD);
    engine::Vec3 to = next->object().position();
    const int run = run_;
    Tween::Move(object(), Vec2{to.x, to.y}, kTravelSeconds)
        .SetDelay(kPauseSeconds)
        .OnComplete([self = engine::Ref<FingerGuide>(this), run] {
            auto* g = self.get();
            if (!g || g->run_ != run) return;
            g->currentWaypoint += 1;
            TimeUtil::AfterSeconds(*g, kPauseSeconds, [self, run] {
                if (auto* gg = self.get(); gg && gg->run_ == run) gg->HandleWaypoint();
            });
        });
}

void FingerGuide::SetHoldMode(bool holdMode) {
    // Pressing squashes the finger: shorter and a little narrower.
    Vec2 to = holdMode ? Vec2{0.9f * initialScale.y, 0.7f * initialScale.x} : Vec2{initialScale.y, initialScale.x};
    // The target comes from initialScale and not from the current scale, so repeated holds do not
    // squash the finger further.
    Tween::Scale(object(), to, kPressSeconds);
}

void FingerGuide::OnCompleted() {
    SetHoldMode(false);
    // Only the first run disabled input, and only its own request is given back.
    ReleaseInput();
    const int run = run_;
    // The 0.5 second delay lets the 0.2 second release from SetHoldMode finish first, as both
    // tweens drive the scale.
    Tween::Scale(object(), Vec2{0, 0}, kShrinkSeconds)
        .SetDelay(kPauseSeconds)
        .OnComplete([self = engine::Ref<FingerGuide>(this), run] {
            auto* g = self.get();
            if (g && g->run_ == run && g->repeat) g->Begin();
        });
}

void FingerGuide::ReleaseInput() {
    // The flag lets several paths call this while the request is given back only once.
    if (!holdsInputDisable_) return;
    holdsInputDisable_ = false;
    InputController::SetInputEnabled(true, world().log());
}

// A guide switched off or gone can never finish its run, so it must not keep input off.
void FingerGuide::OnDisable() { ReleaseInput(); }
void FingerGuide::OnDestroy() { ReleaseInput(); }

}  // namespace game
