// Turns the world clock's time of day into a blend between two phases of the day.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "game/world/Clock.h"
#include "game/world/ITimeObserver.h"
#include "game/world/PhaseOfDay.h"

namespace game {

class WorldTimePhaseOfDay : public engine::Component, public ITimeObserver {
public:
    struct TransitionPhase {
        PhaseOfDay transitioningFrom = PhaseOfDay::SUNRISE;
        PhaseOfDay transitioningTo = PhaseOfDay::SUNRISE;
        float transitionValue = 0;  // 0..1 from `from` to `to`; 1 in a steady phase

        PhaseOfDay GetMajorPhase(float threshold) const {
            return transitionValue >= threshold ? transitioningTo : transitioningFrom;
        }
    };

    struct Transition {
        PhaseOfDay from;
        PhaseOfDay to;
        Clock startTime;
        Clock endTime;
        // Both ends inclusive; only the time of day counts.
        bool IsInTransition(const Clock& clock) const;
        // 0 at the start, 1 at the end, clamped outside.
        float TransitionValue(const Clock& clock) const;
    };

    static const std::array<Transition, 4>& Transitions();
    // The phase at a time of day, without a component.
    static TransitionPhase PhaseAt(const Clock& clock);

    void OnTimeUpdated(Clock clock) override { currentTransitionPhase = PhaseAt(clock); }
    TransitionPhase GetCurrentTransitionPhase() const { return currentTransitionPhase; }
    // Any phase and value: the world clock goes to 00:00:00 of the next day.
    void SetPhaseOfDay(PhaseOfDay toPhase, float value);

    TransitionPhase currentTransitionPhase;
};

}  // namespace game
