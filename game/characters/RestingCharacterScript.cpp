/*
 * Turns wandering and feeding off for sleep and on again at waking, while track 0 of the skeleton
 * changes to match. The mover, the feeding behaviour and the skeleton are each optional, and a
 * missing one is skipped.
 */
#include "game/characters/RestingCharacterScript.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TweenManager.h"
#include "game/characters/FeedingBehavior.h"
#include "game/characters/IMovingBehavior.h"

namespace game {

void RestingCharacterScript::OnSleep() {
    if (auto* mover = GetComponent<IMovingBehavior>()) mover->EnableWandering(false);
    // A tween still running on the object would go on changing it during sleep.
    engine::Tween::CancelAll(object());
    if (auto* feeding = GetComponent<FeedingBehavior>()) feeding->SetEnabled(false);
    if (auto* s = skeleton_.Get(*this)) {
        s->timeScale = 1;
        // Skeletons without a lying-down clip go straight into the sleeping loop.
        if (s->HasAnimation("sleeping_begin")) {
            s->SetAnimation(0, "sleeping_begin", false);
            s->AddAnimation(0, "sleeping", true, kSleepLoopDelay);
        } else {
            s->SetAnimation(0, "sleeping", true);
        }
    }
}

void RestingCharacterScript::OnWakeUp() {
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(0, "idle", true);
    auto* feeding = GetComponent<FeedingBehavior>();
    // Feeding comes back before wandering is decided, because its movingState settles which of the
    // two moves the animal.
    if (feeding) feeding->SetEnabled(true);
    // Food it was going for comes first; feeding hands it back to wandering afterwards.
    if (feeding && feeding->movingState != FeedingBehavior::MovingState::NONE) return;
    if (auto* mover = GetComponent<IMovingBehavior>()) mover->EnableWandering(true);
}

}  // namespace game
