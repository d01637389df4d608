/*
 * Answers taps and the sleep callbacks with sound, skeleton animations, tweens and the mood
 * bubble. The lasting poses play on track 0, while the blink plays once on track 2 above them.
 * Waking starts two timelines side by side, a vertical tween and a timed return to idle, whose
 * lengths have to agree.
 */
#include "game/characters/OwlBehavior.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/characters/OneShotTrack.h"
#include "game/characters/SleepingBehavior.h"

namespace game {

void OwlBehavior::PlaySound() {
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
}

void OwlBehavior::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    // A sleeping owl ignores taps; without a SleepingBehavior it counts as awake.
    if (auto* sleeping = GetComponent<SleepingBehavior>(); sleeping && sleeping->IsSleeping()) return;
    PlaySound();
    if (auto* s = skeleton_.Get(*this)) OneShotTrack::Play(*this, *s, 2, "idleblinking");
    if (auto* bubble = moodIndicator.get()) bubble->SetSprite(Mood::SpriteType::LOVE, kHeartSeconds);
}

void OwlBehavior::OnWakeUp() {
    PlaySound();
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(0, "flying", true);
    // Flying lasts 3 seconds, the same as the rise and the descent at 1.5 each, so idle starts
    // about when the owl lands. Change these constants together.
    StartRoutine(IdleAfterFlight());
    const float startY = object().position().y;
    // The start height is captured, so the descent returns to where the owl took off.
    engine::Tween::MoveY(object(), startY + onWakeUpFlyHeight, kRiseSeconds).OnComplete([this, startY] {
        engine::Tween::MoveY(object(), startY, kRiseSeconds);
    });
}

engine::Routine OwlBehavior::IdleAfterFlight() {
    co_await engine::Seconds(kFlyingSeconds);
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(0, "idle", true);
}

void OwlBehavior::OnSleep() {
    if (auto* s = skeleton_.Get(*this)) {
        s->SetAnimation(0, "sleeping_begin", false);
        // Queued behind the settling animation rather than set, which would replace it at once.
        s->AddAnimation(0, "sleeping", true, kSleepLoopDelay);
    }
}

}  // namespace game
