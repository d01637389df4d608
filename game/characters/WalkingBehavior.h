// The ground mover: walks its character along x to a point at a steady speed with the "walking"
// animation, and while wandering walks to a random point of its area after each 5 s pause.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/IMovingBehavior.h"

namespace game {

struct CameraContainingSceneConfig;

class WalkingBehavior : public engine::Component, public IMovingBehavior {
public:
    static constexpr float kMoveToSpeed = 2;
    static constexpr float kWanderSpeed = 2;
    static constexpr float kWanderPauseSeconds = 5;

    engine::Ref<engine::Object> wanderArea;  // empty: the scene's "WalkWanderArea"
    bool initiallyWandering = false;
    engine::RoutineHandle walkTowardsRoutine;
    engine::RoutineHandle wanderWaitRoutine;
    Completion walkTowardsCompletion;
    bool isWandering = false;
    const CameraContainingSceneConfig* sceneConfig = nullptr;

    void MoveTo(engine::Vec2 location, Completion completion) override;
    void EnableWandering(bool enable) override;
    IMovingBehaviorState GetMovingBehaviorState() const override;
    void WalkTo(engine::Vec2 point, float speed, Completion completion);

    void OnStart() override;
    void Update() override;
    void OnDisable() override;

private:
    void StopOldMovement();
    void FinishWalk(bool arrived);
    engine::Routine WanderWait();
    bool walking_ = false, waiting_ = false;
    int walkId_ = 0;  // tells a finished walk's tween from a newer walk's
};

}  // namespace game
