/*
 * Drifts an object around its starting point with one endless routine that waits, picks a random
 * offset and eases there.
 */
#include "game/characters/AxisWanderBehavior.h"

#include "engine/anim/TweenManager.h"
#include "engine/world/World.h"

namespace game {

void AxisWanderBehavior::OnStart() {
    initialPosition = object().position().xy();
    StartRoutine(Wander());
}

engine::Routine AxisWanderBehavior::Wander() {
    for (;;) {
        // The wait comes first, so the object rests for one interval before it moves.
        co_await engine::Seconds(wanderInterval);
        // Offsets are always from the start, so the drift never adds up.
        const float dx = world().random().Range(-maxWanderX, maxWanderX);
        // With a start y of 5 and maxWanderY of 2, targets lie from 3 to 7.
        const float dy = world().random().Range(-maxWanderY, maxWanderY);
        engine::Tween::MoveX(object(), initialPosition.x + dx, kMoveSeconds).SetEase(engine::Ease::IN_OUT_CUBIC);
        engine::Tween::MoveY(object(), initialPosition.y + dy, kMoveSeconds).SetEase(engine::Ease::IN_OUT_CUBIC);
    }
}

}  // namespace game
