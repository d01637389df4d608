/*
 * Moves a pond fish with tweens, while one endless routine, Swim, sends it to and fro. isIdle
 * switches between that swim and a hunt: OnEatTarget clears it, darts to the fly and leaps, and
 * EatAfterLeap sets it again once the fly is dealt with. The water level narrows the swim and caps
 * the fish's height.
 */
#include "game/characters/FishBehavior.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"
#include "game/characters/FloatingMoodIndicator.h"
#include "game/characters/IPond.h"
#include "game/characters/SleepingBehavior.h"
#include "game/characters/SmallFlyScript.h"

namespace game {

engine::SkeletonAnimation* FishBehavior::Skeleton() const { return GetComponent<engine::SkeletonAnimation>(); }

void FishBehavior::OnStart() {
    StartRoutine(Swim());
    if (engine::SkeletonAnimation* anim = Skeleton()) {
        anim->SetAnimation(1, "idle_lookaround", true);
        engine::Ref<FishBehavior> self(this);
        anim->onComplete.AddListener([self](const engine::TrackEntry& e) {
            if (FishBehavior* f = self.get())
                if (e.animationName() == "jump") f->_isJumping = false;
        });
    }
}

bool FishBehavior::IsAsleep() const {
    const auto* sleeping = GetComponent<SleepingBehavior>();
    return sleeping && sleeping->IsSleeping();
}

void FishBehavior::TurnTo(float direction, float seconds) {
    const engine::Vec3 s = object().localScale();
    engine::Tween::Scale(object(), engine::Vec3{direction * initialScaleX, s.y, s.z}, seconds);
}

engine::Routine FishBehavior::Swim() {
    initialX = object().position().x;
    initialScaleX = object().localScale().x;
    float direction = 1;
    for (;;) {
        if (isIdle && !IsAsleep()) {
            // With initialX 2, maxMoveX 5 and a water fraction of 0.6, it swims to 5 and then to
            // -1. The 4 s move leaves 0.5 s of rest in a 4.5 s cycle; a skipped cycle keeps its
            // direction for the next.
            engine::Tween::MoveX(object(), initialX + direction * currentMoveX, kSwimSeconds);
            TurnTo(direction, kTurnSeconds);
            direction = -direction;
        }
        co_await engine::Seconds(kCycleSeconds);
    }
}

void FishBehavior::Jump(bool forced) {
    // The hunt's own leap has to be forced, as isIdle is false by then.
    if (!isIdle && !forced) return;
    _isJumping = true;
    if (engine::SkeletonAnimation* anim = Skeleton()) anim->SetAnimation(2, "jump", false);
}

void FishBehavior::OnWaterLevelUpdate(float waterSurfaceY, float fraction) {
    engine::Vec3 p = object().position();
    if (p.y > waterSurfaceY) object().SetPosition({p.x, waterSurfaceY, p.z});
    waterSurfaceHeightFraction = fraction;
}

void FishBehavior::OnTouchUp(bool countsAsTap) {
    // The trick shares track 2 with the jump and would replace it, yet the jump's completion is
    // what clears _isJumping.
    if (!countsAsTap || IsJumping()) return;
    if (engine::SkeletonAnimation* anim = Skeleton()) anim->SetAnimation(2, "round_trip", false);
}

void FishBehavior::OnEatTarget(SmallFlyScript& smallFly) {
    if (!isIdle || smallFly.IsEaten) return;
    // Turns away a second fly and keeps Swim from starting tweens against the dart.
    isIdle = false;
    ++eatenCount;
    const float targetX = smallFly.object().position().x;
    // Has to come before the new tweens, or it would cancel them as well.
    engine::Tween::CancelAll(object());
    TurnTo(targetX - object().position().x < 0 ? -1.0f : 1.0f, kDartTurnSeconds);
    engine::Ref<FishBehavior> self(this);
    engine::Ref<SmallFlyScript> fly(&smallFly);
    engine::Tween::MoveX(object(), targetX, kDartSeconds).OnComplete([self, fly] {
        if (FishBehavior* f = self.get()) {
            f->Jump(true);
            f->StartRoutine(f->EatAfterLeap(fly));
        }
    });
}

engine::Routine FishBehavior::EatAfterLeap(engine::Ref<SmallFlyScript> fly) {
    co_await engine::Seconds(kSplashAfter);
    engine::Object* parent = object().parent();
    if (IPond* pond = parent ? parent->GetComponent<IPond>() : nullptr)
        pond->MakeSplash(object().position().x, kSplashSpeed);
    // With the 0.5 s dart and 0.6 s to the splash, these last 0.1 s put the bite 1.2 s after the
    // dart began.
    co_await engine::Seconds(kEatAfter - kSplashAfter);
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    engine::Vec2 at = object().position().xy();
    if (SmallFlyScript* f = fly.get()) {
        // Read before OnEaten, so nothing that call does can shift the point. If the fly is
        // already gone, the fish's own position serves.
        at = f->object().position().xy();
        f->OnEaten();
    }
    // Set ahead of the template check, so a fish without an indicator swims on too.
    isIdle = true;
    if (!floatingIndicatorTemplate.valid()) co_return;
    if (eatenCount <= kLastNumber) {
        FloatingMoodIndicator::InstantiateWithNumber(world(), floatingIndicatorTemplate, eatenCount, at);
    } else if (engine::Object* o = world().Instantiate(floatingIndicatorTemplate)) {
        if (auto* indicator = o->GetComponent<FloatingMoodIndicator>())
            indicator->AppearWithSpriteType(Mood::SpriteType::LOVE, at);
    }
}

void FishBehavior::OnTriggerEnter(engine::Collider& other) {
    world().log().Debug("Fish entered trigger: " + other.object().tag());
}

}  // namespace game
