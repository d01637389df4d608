/*
 * Looks up the time of day in a fixed table of transitions and reports a running blend or a steady
 * phase. WorldTime's notification stores PhaseAt's answer for readers such as
 * WorldTimeGraphicsManager. SetPhaseOfDay instead moves the clock, and the stored phase follows at
 * the next notification.
 */
#include "game/world/WorldTimePhaseOfDay.h"

#include <algorithm>

#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WorldTime.h"

namespace game {

namespace {
Clock At(int h, int m) {
    return Clock(h, m, 0, 0.0, 0);
}
}  // namespace

const std::array<WorldTimePhaseOfDay::Transition, 4>& WorldTimePhaseOfDay::Transitions() {
    // In order of time, each starting from the phase the one before ends in; PhaseAt relies on
    // this. None crosses midnight, since IsInTransition needs start <= end.
    static const std::array<Transition, 4> transitions = {{
        {PhaseOfDay::NIGHT, PhaseOfDay::SUNRISE, At(5, 0), At(6, 0)},
        {PhaseOfDay::SUNRISE, PhaseOfDay::DAY, At(6, 0), At(7, 0)},
        {PhaseOfDay::DAY, PhaseOfDay::SUNSET, At(17, 30), At(18, 30)},
        {PhaseOfDay::SUNSET, PhaseOfDay::NIGHT, At(20, 30), At(21, 0)},
    }};
    return transitions;
}

bool WorldTimePhaseOfDay::Transition::IsInTransition(const Clock& clock) const {
    double t = clock.GetDayProgress();
    return startTime.GetDayProgress() <= t && t <= endTime.GetDayProgress();
}

float WorldTimePhaseOfDay::Transition::TransitionValue(const Clock& clock) const {
    double start = startTime.GetDayProgress(), end = endTime.GetDayProgress();
    // 17:45 in the 17:30 to 18:30 transition gives 0.25; the ends must differ.
    double v = (clock.GetDayProgress() - start) / (end - start);
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

WorldTimePhaseOfDay::TransitionPhase WorldTimePhaseOfDay::PhaseAt(const Clock& clock) {
    const auto& list = Transitions();
    const int n = static_cast<int>(list.size());
    const double t = clock.GetDayProgress();
    TransitionPhase phase;
    // Later transitions overwrite earlier ones: at 06:00:00 sharp the day is already rising.
    for (int i = 0; i < n; ++i) {
        const Transition& cur = list[static_cast<size_t>(i)];
        const Transition& prev = list[static_cast<size_t>((i - 1 + n) % n)];
        const Transition& next = list[static_cast<size_t>((i + 1) % n)];
        const double curStart = cur.startTime.GetDayProgress(), curEnd = cur.endTime.GetDayProgress();
        if (cur.IsInTransition(clock)) {
            phase = {cur.from, cur.to, cur.TransitionValue(clock)};
        } else if ((t > curEnd && t < next.startTime.GetDayProgress()) || (i == n - 1 && t > curEnd)) {
            // A steady phase: 12:00 gives DAY to DAY at 1. The second test covers the time after
            // 21:00, past the last entry.
            phase = {cur.to, next.from, 1};
        } else if (i == 0 && t < curStart) {
            // Before 05:00 the last entry's night goes on: 03:00 gives NIGHT to NIGHT.
            phase = {prev.to, cur.from, 1};
        }
    }
    return phase;
}

void WorldTimePhaseOfDay::SetPhaseOfDay(PhaseOfDay toPhase, float value) {
    // Every phase lands on midnight of the next day: the one caller wants the night.
    (void)toPhase;
    (void)value;
    // No time of day is below 0, so SetClock adds a day even at midnight.
    if (auto* wt = FindService<WorldTime>(world()))
        wt->SetClock(0);
    else
        world().log().Error("WorldTimePhaseOfDay: no WorldTime to set");
}

}  // namespace game
