// The flying mover: flies to a point along an arc that bulges up and to the right, with the
// "flying" animation, and while wandering flies to random points of its area after short pauses,
// unless its character is asleep.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/IMovingBehavior.h"
#include "game/util/RequiredSkeleton.h"

namespace game {

struct CameraContainingSceneConfig;

class FlyingCharacterBehavior : public engine::Component, public IMovingBehavior {
public:
    static constexpr float kMoveToSpeed = 6;
    static constexpr float kWanderSpeed = 6;
    static constexpr float kArcOffset = 15;      // the control point sits this far up and right
    static constexpr float kMinWanderStep = 2;   // a wander target at least this far along x...
    static constexpr int kMaxWanderDraws = 21;   // ...within this many draws

    engine::Ref<engine::Object> wanderArea;  // empty: the scene's "FlyWanderArea"
    engine::RoutineHandle flyTowardsRoutine;
    engine::RoutineHandle wanderWaitRoutine;
    Completion flyTowardsCompletion;
    bool isWandering = false;
    const CameraContainingSceneConfig* sceneConfig = nullptr;

    void MoveTo(engine::Vec2 location, Completion completion) override;
    void EnableWandering(bool enable) override;
    IMovingBehaviorState GetMovingBehaviorState() const override;
    void FlyToLocation(engine::Vec2 location, Completion completion, float speed);

    void OnStart() override;
    void Update() override;
    void OnDisable() override;

private:
    void StopOldMovement();
    bool IsAsleep() const;
    engine::Routine Flight(engine::Vec2 p0, engine::Vec2 control, engine::Vec2 target, float duration);
    engine::Routine WanderPause(float seconds);
    void WanderStep();
    bool flying_ = false, pausing_ = false;
    RequiredSkeleton skeleton_;
};

}  // namespace game
