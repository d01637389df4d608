#include "game/characters/WalkingBehavior.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TweenManager.h"
#include "engine/world/World.h"
#include "game/characters/WanderArea.h"
#include "game/world/CameraContainingSceneConfig.h"
#include "game/world/CameraContainingSceneSetup.h"

namespace game {

void WalkingBehavior::OnStart() {
    sceneConfig = CameraContainingSceneSetup::FindConfig(world());
    if (initiallyWandering != isWandering) StopOldMovement();
    isWandering = initiallyWandering;
}

void WalkingBehavior::OnDisable() {
    // Routines and tweens end with the deactivation; a caller waiting for the walk hears that it
    // stopped, unless the object is going for good.
    waiting_ = false;
    wanderWaitRoutine = {};
    if (walking_) {
        walking_ = false;
        ++walkId_;
        auto done = std::move(walkTowardsCompletion);
        walkTowardsCompletion = nullptr;
        if (done && !object().isDestroying()) done(false);
    }
}

void WalkingBehavior::MoveTo(engine::Vec2 location, Completion completion) {
    WalkTo(location, kMoveToSpeed, std::move(completion));
}

void WalkingBehavior::EnableWandering(bool enable) {
    if (enable != isWandering) StopOldMovement();
    isWandering = enable;
}

IMovingBehaviorState WalkingBehavior::GetMovingBehaviorState() const {
    if (isWandering) return IMovingBehaviorState::WANDERING;
    if (walking_) return IMovingBehaviorState::MOVING_TOWARDS;
    return IMovingBehaviorState::STATIONARY;
}

void WalkingBehavior::StopOldMovement() {
    engine::Tween::CancelAll(object());
    if (walking_) FinishWalk(false);
    if (waiting_) {
        StopRoutine(wanderWaitRoutine);
        wanderWaitRoutine = {};
        waiting_ = false;
    }
}

void WalkingBehavior::FinishWalk(bool arrived) {
    walking_ = false;
    walkTowardsRoutine = {};
    ++walkId_;
    if (auto done = std::move(walkTowardsCompletion)) {
        walkTowardsCompletion = nullptr;
        done(arrived);
    }
}

void WalkingBehavior::WalkTo(engine::Vec2 point, float speed, Completion completion) {
    StopOldMovement();
    const engine::Vec3 here = object().position();
    const float d = std::abs(point.x - here.x);
    walkTowardsCompletion = std::move(completion);
    walking_ = true;
    const int id = ++walkId_;
    // A zero distance still finishes through the tween, on the next update.
    engine::Tween::MoveX(object(), point.x, speed > 0 ? d / speed : 0).OnComplete([this, id] {
        if (!walking_ || walkId_ != id) return;
        // Arrived: it stands still rather than walking on the spot.
        if (auto* s = GetComponent<engine::SkeletonAnimation>()) {
            if (s->HasAnimation("idle")) s->SetAnimation(0, "idle", true);
            s->timeScale = 1;
        }
        FinishWalk(true);
    });
    if (auto* s = GetComponent<engine::SkeletonAnimation>()) {
        s->SetAnimation(0, "walking", true);
        s->timeScale = 2;
    }
}

void WalkingBehavior::Update() {
    if (!isWandering || walking_ || waiting_) return;
    waiting_ = true;
    wanderWaitRoutine = StartRoutine(WanderWait());
}

engine::Routine WalkingBehavior::WanderWait() {
    co_await engine::Seconds(kWanderPauseSeconds);
    if (!wanderArea && sceneConfig) wanderArea = sceneConfig->defaultWalkingArea;
    engine::Bounds b;
    if (!wanderArea || !WanderArea::DrawnBounds(*wanderArea, b)) {
        // The scene reported its missing area when it loaded: no walk, the character stays put
        // and looks again after the next pause.
        waiting_ = false;
        wanderWaitRoutine = {};
        co_return;
    }
    const float x = world().random().Range(b.min().x, b.max().x);
    const float y = world().random().Range(b.min().y, b.max().y);
    // The walk below stops old movement: this wait is ending anyway, so let it go first.
    waiting_ = false;
    wanderWaitRoutine = {};
    WalkTo({x, y}, kWanderSpeed, [this](bool) { waiting_ = false; });
}

}  // namespace game
