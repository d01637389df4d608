/*
 * Turns a counted tap into a timed run of the world clock. The tap handler closes a static gate
 * shared by the instances, and the animation's callback opens it again. A per-instance flag marks
 * the body that closed the gate.
 */
#include "game/activities/RoosterGameOrbitingBody.h"

#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/TimeFastForward.h"
#include "game/world/WorldTime.h"

namespace game {

int RoosterGameOrbitingBody::alternations = 0;
bool RoosterGameOrbitingBody::allowFastForward = true;

void RoosterGameOrbitingBody::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || !allowFastForward) return;
    // The clock races between rounds: a second advance at once would fight it for the clock.
    for (const TimeFastForward* ff : world().FindObjectsOfType<TimeFastForward>())
        if (!ff->allowFastForward) return;
    WorldTime* worldTime = FindService<WorldTime>(world());
    if (!worldTime) {
        world().log().Error("RoosterGameOrbitingBody on \"" + object().path() + "\": no WorldTime");
        return;
    }
    allowFastForward = false;
    advancing_ = true;
    // Counts 0, 1, 2 give 9, 15, 9: two taps add up to 24 hours, the same time of day again.
    const int hours = alternatingSpeedUps[static_cast<size_t>(alternations % 2)];
    ++alternations;
    world().log().Debug(engine::Format("Move time by hours: ", hours));
    engine::Ref<RoosterGameOrbitingBody> self(this);
    TimeFastForward::AnimateClockForward(object(), *worldTime, hours, ADVANCE_SECONDS, [self] {
        allowFastForward = true;
        if (auto* body = self.get()) body->advancing_ = false;
    });
}

void RoosterGameOrbitingBody::OnDestroy() {
    // Without this test, a body that is not advancing would open the gate while another one's
    // animation still runs.
    if (!advancing_) return;
    advancing_ = false;
    allowFastForward = true;
}

}  // namespace game
