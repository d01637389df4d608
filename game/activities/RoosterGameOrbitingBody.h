// The sun or moon of the rooster scene: a tap runs the world clock forward, 9 and 15 hours in
// turn, shared by every sky body of the scene; one advance at a time, and none while the clock
// races to the next round.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "game/input/ITouchable.h"
#include "game/world/Clock.h"

namespace game {

class RoosterGameOrbitingBody : public engine::Component, public ITouchable {
public:
    static constexpr float ADVANCE_SECONDS = 2;

    std::array<Clock, 2> alternatingTimes{Clock(19, 0, 0, 0.0, 0), Clock(4, 0, 0, 0.0, 0)};  // not read
    static constexpr std::array<int, 2> alternatingSpeedUps{9, 15};  // hours
    static int alternations;
    static bool allowFastForward;

    void OnTouchUp(bool countsAsTap) override;
    // A body that goes mid-advance hands the switch back, or no sky body could advance again.
    void OnDestroy() override;

private:
    bool advancing_ = false;
};

}  // namespace game
