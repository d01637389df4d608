// An animated pointing finger that shows a gesture: it pops up at the first waypoint of its
// route, travels from waypoint to waypoint, presses down where holding is meant and shrinks
// away, again and again while `repeat` is set. It can keep input off until its first run ends.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class FingerGuideWaypoint;

class FingerGuide : public engine::Component {
public:
    static constexpr float kStartDelaySeconds = 1;
    static constexpr float kPopUpSeconds = 0.5f;
    static constexpr float kPauseSeconds = 0.5f;
    static constexpr float kTravelSeconds = 1;
    static constexpr float kPressSeconds = 0.2f;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kShownScale = 2;

    bool disableInputWhenGuiding = true;
    bool repeat = false;
    bool playAtStart = true;
    // The route, found at start in the subtree of the guide's parent, by order number.
    std::vector<engine::Ref<FingerGuideWaypoint>> waypoints;
    int currentWaypoint = 0;
    engine::Vec2 initialScale;

    // Starts a run from the first waypoint (a run already under way starts over).
    void Begin();
    void HandleWaypoint();
    void SetHoldMode(bool holdMode);
    void OnCompleted();

    // Whether the guide still holds a disable request of its own.
    bool holdsInputDisable() const { return holdsInputDisable_; }

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseInput();

    bool holdsInputDisable_ = false;
    // Bumped by Begin, so the steps of an abandoned run stop.
    int run_ = 0;
};

}  // namespace game
