/*
 * Moves a character along curved flights, one at a time, each run by the Flight routine. MoveTo
 * and wandering both go through FlyToLocation, which first ends whatever was under way. Wandering
 * goes round from Update to WanderPause to WanderStep to a flight and back, with flying_ and
 * pausing_ keeping Update from starting a second round. A flight's completion gets true on arrival
 * and false when another movement cuts it short.
 */
#include "game/characters/FlyingCharacterBehavior.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/world/World.h"
#include "game/characters/SleepingBehavior.h"
#include "game/characters/WanderArea.h"
#include "game/util/MathUtil.h"
#include "game/world/CameraContainingSceneConfig.h"
#include "game/world/CameraContainingSceneSetup.h"

namespace game {

void FlyingCharacterBehavior::OnStart() { sceneConfig = CameraContainingSceneSetup::FindConfig(world()); }

void FlyingCharacterBehavior::OnDisable() {
    // Its routines end with the object's deactivation: nothing is in progress any more. A
    // caller waiting for the flight hears that it stopped, unless the object is going for good
    // (then the caller may be gone too).
    flying_ = pausing_ = false;
    flyTowardsRoutine = {};
    wanderWaitRoutine = {};
    auto done = std::move(flyTowardsCompletion);
    flyTowardsCompletion = nullptr;
    if (done && !object().isDestroying()) done(false);
}

void FlyingCharacterBehavior::MoveTo(engine::Vec2 location, Completion completion) {
    FlyToLocation(location, std::move(completion), kMoveToSpeed);
}

void FlyingCharacterBehavior::EnableWandering(bool enable) {
    // Asking for the current setting changes nothing; a real switch also cuts short a MoveTo
    // flight.
    if (enable != isWandering) StopOldMovement();
    isWandering = enable;
}

IMovingBehaviorState FlyingCharacterBehavior::GetMovingBehaviorState() const {
    // Wandering is tested first, so a MoveTo flight made while wandering is reported as WANDERING
    // too.
    if (isWandering) return IMovingBehaviorState::WANDERING;
    if (flying_) return IMovingBehaviorState::MOVING_TOWARDS;
    return IMovingBehaviorState::STATIONARY;
}

void FlyingCharacterBehavior::StopOldMovement() {
    if (flying_) {
        StopRoutine(flyTowardsRoutine);
        flyTowardsRoutine = {};
        flying_ = false;
        if (auto done = std::move(flyTowardsCompletion)) {
            flyTowardsCompletion = nullptr;
            done(false);
        }
    }
    if (pausing_) {
        StopRoutine(wanderWaitRoutine);
        wanderWaitRoutine = {};
        pausing_ = false;
    }
}

void FlyingCharacterBehavior::FlyToLocation(engine::Vec2 location, Completion completion, float speed) {
    StopOldMovement();
    engine::Vec3 here = object().position();
    engine::Vec2 p0{here.x, here.y};
    engine::Vec2 mid = (p0 + location) * 0.5f;
    engine::Vec2 c = mid + engine::Vec2{kArcOffset, kArcOffset};
    // The two legs through the control point are never shorter than the curve, so the average
    // speed is at most the one asked for. From (0, 0) to (30, 0) the control point is (30, 15),
    // the legs are 33.5 and 15, and at speed 6 the flight takes about 8.1 s.
    float length = (c - p0).Length() + (location - c).Length();
    float duration = speed > 0 ? length / speed : 0;
    // Stored only after StopOldMovement, which could otherwise answer the new caller with false.
    flyTowardsCompletion = std::move(completion);
    flying_ = true;
    if (auto* s = skeleton_.Get(*this)) {
        s->SetAnimation(1, "flying", true);
        s->timeScale = 2;
    }
    flyTowardsRoutine = StartRoutine(Flight(p0, c, location, duration));
}

engine::Routine FlyingCharacterBehavior::Flight(engine::Vec2 p0, engine::Vec2 control, engine::Vec2 target,
                                                float duration) {
    const std::vector<engine::Vec2> path{p0, control, target};
    float t = 0;
    while (t <= 1) {
        // With no duration t jumps to 2, and the clamp below puts the first step right on the
        // target.
        t += duration > 0 ? world().time().deltaTime() / duration : 2;
        engine::Vec2 p = MathUtil::MultiBezier(std::fmin(std::fmax(t, 0.0f), 1.0f), path);
        object().SetPosition({p.x, p.y, 0});
        co_await engine::NextFrame();
    }
    if (auto* s = skeleton_.Get(*this)) {
        if (s->HasAnimation("idle")) s->SetAnimation(1, "idle", true);
        s->timeScale = 1;
    }
    // The flight's state is cleared before the completion runs, so the completion can start
    // another flight without stopping this routine or losing the new completion.
    flying_ = false;
    flyTowardsRoutine = {};
    if (auto done = std::move(flyTowardsCompletion)) {
        flyTowardsCompletion = nullptr;
        done(true);
    }
}

bool FlyingCharacterBehavior::IsAsleep() const {
    auto* sleeping = GetComponent<SleepingBehavior>();
    return sleeping && sleeping->IsSleeping();
}

void FlyingCharacterBehavior::Update() {
    // Sleep is checked only here: a pause already running still ends in a flight.
    if (!isWandering || flying_ || pausing_ || IsAsleep()) return;
    pausing_ = true;
    wanderWaitRoutine = StartRoutine(WanderPause(world().random().Range(2.0f, 5.0f)));
}

engine::Routine FlyingCharacterBehavior::WanderPause(float seconds) {
    co_await engine::Seconds(seconds);
    WanderStep();
}

void FlyingCharacterBehavior::WanderStep() {
    if (!wanderArea && sceneConfig) wanderArea = sceneConfig->defaultFlyingArea;
    engine::Bounds b;
    if (!wanderArea || !WanderArea::DrawnBounds(*wanderArea, b)) {
        world().log().Error("Trying to wander without wander area!");
        pausing_ = false;
        wanderWaitRoutine = {};
        // Wandering goes off so that the error does not come back after every pause;
        // EnableWandering(true) tries again.
        isWandering = false;
        return;
    }
    const float hereX = object().position().x;
    float x = 0;
    // If no draw is far enough, the last one is used: in an area 3 wide with the character at its
    // middle, no x lies 2 away.
    for (int draw = 0; draw < kMaxWanderDraws; ++draw) {
        x = world().random().Range(b.min().x, b.max().x);
        if (std::abs(x - hereX) >= kMinWanderStep) break;
    }
    float y = world().random().Range(b.min().y, b.max().y);
    // The flight stops the pending pause as old movement: clear it first so it is not cut short.
    pausing_ = false;
    wanderWaitRoutine = {};
    FlyToLocation({x, y}, [this](bool) { pausing_ = false; }, kWanderSpeed);
}

}  // namespace game
