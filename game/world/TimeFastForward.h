// Moves the world clock forward by a number of hours in an animated way (two seconds), taking
// the amounts in turn from a list.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class WorldTime;

class TimeFastForward : public engine::Component {
public:
    static constexpr float kDurationSeconds = 2;

    std::vector<float> alternatingSpeedUps{9, 15};  // hours
    bool allowFastForward = true;                   // false while one runs
    int alternations = 0;

    // Does nothing, and never calls completion, while a fast-forward runs.
    void PerformFastForward(std::function<void()> completion = {});
    void PerformFastForwardFromData() { PerformFastForward(); }

    // Runs the world clock forward by the hours over the seconds, as a tween on owner; done runs
    // when it has arrived (never if owner goes first).
    static void AnimateClockForward(engine::Object& owner, WorldTime& worldTime, double hours, float seconds,
                                    std::function<void()> done);
};

}  // namespace game
