/*
 * Plays the rooster's clips and sounds for taps, sleep and waking. Sleep starts the snoring and
 * waking stops it, so the two callbacks work as a pair. The run at waking is a chain of tweens and
 * two nested timers that all work from the position and scale read at its start.
 */
#include "game/characters/RoosterScript.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/characters/SleepingBehavior.h"
#include "game/util/TimeUtil.h"

namespace game {

// A rooster without a SleepingBehavior counts as awake, so taps still work on it.
bool RoosterScript::IsAwake() const {
    auto* sleeping = GetComponent<SleepingBehavior>();
    return !sleeping || !sleeping->IsSleeping();
}

void RoosterScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || !IsAwake()) return;
    if (auto* sound = roosterSound.get()) sound->Play();
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) {
        skeleton->SetAnimation(0, "reaction_tap", false);
        skeleton->AddAnimation(0, "idle", true, 0.5f);
    }
}

void RoosterScript::OnSleep() {
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) {
        skeleton->SetAnimation(0, "sleeping_begin", false);
        skeleton->AddAnimation(0, "sleeping_loop", true, 1);
    }
    if (auto* sound = snoringSound.get()) sound->Play();
}

void RoosterScript::OnWakeUp() {
    if (auto* sound = snoringSound.get()) sound->Stop();
    if (auto* sound = roosterSound.get()) sound->Play();
    // Read once and passed through the timers, so the run ends at its starting place and size.
    // From x = 3 it reaches 11 after 2 s, turns at 2.2 s, is back at 3 by 4.2 s, and at 4.4 s
    // turns again and stands.
    const float x = object().position().x;
    const float scaleX = object().localScale().x;
    const float scaleY = object().localScale().y;
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) skeleton->SetAnimation(0, "running", true);
    engine::Tween::MoveX(object(), x + RUN_DISTANCE, RUN_SECONDS);
    // Turn and run back, then face the first way again and stand.
    TimeUtil::AfterSeconds(*this, TURN_AFTER_SECONDS, [this, x, scaleX, scaleY] {
        // A negative x scale mirrors the rooster, so it faces the way it runs back.
        engine::Tween::Scale(object(), engine::Vec2{-scaleX, scaleY}, TURN_SECONDS);
        engine::Tween::MoveX(object(), x, RUN_SECONDS);
        TimeUtil::AfterSeconds(*this, TURN_AFTER_SECONDS, [this, scaleX, scaleY] {
            engine::Tween::Scale(object(), engine::Vec2{scaleX, scaleY}, TURN_SECONDS);
            if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) skeleton->SetAnimation(0, "idle", true);
        });
    });
}

}  // namespace game
