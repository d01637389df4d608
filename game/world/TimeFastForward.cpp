/*
 * Takes the next amount of hours from the list and tweens the world clock forward by it, refusing
 * a new request until the running one is done. allowFastForward is the lock: it is cleared only
 * once the checks have passed, so a failed request does not block later ones. It is set again
 * before the caller's completion runs, so a completion may start the next fast-forward.
 */
#include "game/world/TimeFastForward.h"

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/WorldTime.h"

namespace game {

void TimeFastForward::PerformFastForward(std::function<void()> completion) {
    if (!allowFastForward) return;
    WorldTime* worldTime = FindService<WorldTime>(world());
    if (!worldTime) {
        world().log().Error("TimeFastForward on \"" + object().path() + "\": no WorldTime");
        return;
    }
    if (alternatingSpeedUps.empty()) {
        world().log().Error("TimeFastForward on \"" + object().path() + "\": no speed-ups listed");
        return;
    }
    allowFastForward = false;
    int n = static_cast<int>(alternatingSpeedUps.size());
    // The double modulo keeps the index in range even for a negative count: with two amounts, -1
    // gives (-1 + 2) % 2 = 1.
    float hours = alternatingSpeedUps[static_cast<size_t>(((alternations % n) + n) % n)];
    ++alternations;
    world().log().Debug(engine::Format("Move time by hours: ", hours));

    // The component may be gone when the tween ends; the lock is then skipped, but the completion
    // still runs.
    engine::Ref<TimeFastForward> self(this);
    AnimateClockForward(object(), *worldTime, static_cast<double>(hours), kDurationSeconds, [self, completion] {
        if (auto* ff = self.get()) ff->allowFastForward = true;
        if (completion) completion();
    });
}

void TimeFastForward::AnimateClockForward(engine::Object& owner, WorldTime& worldTime, double hours, float seconds,
                                          std::function<void()> done) {
    Clock now = worldTime.GetTime();
    double from = now.GetNumberOfDays();
    double to = now.AddingSeconds(hours * 3600.0).GetNumberOfDays();
    engine::Ref<WorldTime> clock(&worldTime);
    // The tween runs 0..1 and the days are computed in double: float days would land a
    // second short of the target.
    engine::Tween::Value(owner, 0, 1, seconds)
        .OnUpdate([clock, from, to](float t) {
            // Only the fraction of the day reaches the clock: nine hours on from 18:00 runs from
            // 0.75 to 1.125, which is set as 0.125, or 03:00. At the end the target is used as it
            // is, free of interpolation rounding.
            double v = t >= 1 ? to : from + (to - from) * static_cast<double>(t);
            if (auto* wt = clock.get()) wt->SetClock(v - std::floor(v));
        })
        .OnComplete(std::move(done));
}

}  // namespace game
