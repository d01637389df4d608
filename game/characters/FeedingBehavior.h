// A character's hunger and thirst: a hungry one looks for the nearest edible object, walks to it
// along x and, when the food can be bitten, eats it up before it wanders on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/IEatableObject.h"
#include "game/characters/IPondObserver.h"
#include "game/util/RequiredSkeleton.h"

namespace game {

class FeedingBehavior : public engine::Component, public IPondObserver {
public:
    enum class FeedState : int32_t { NORMAL = 0, THIRSTY = 1, HUNGRY = 2 };
    enum class MovingState : int32_t { NONE = 0, MOVING_TO_DRINK = 1, MOVING_TO_EAT = 2, DRINKING = 3, EATING = 4 };

    static constexpr float kArriveMargin = 2;  // stops this far (along x) from the approach point
    static constexpr float kApproachMargin = 2;
    static constexpr float kWalkSpeed = 3;

    FeedState currentFeedState = FeedState::HUNGRY;
    MovingState movingState = MovingState::NONE;
    // Ponds the character could drink from, found at start: every PondScript of the scene and
    // every object tagged "Pond" (a pool drawn as a plain picture).
    std::vector<engine::Ref<engine::Object>> ponds;
    engine::Ref<IEatableObject> trackingEatable;
    // The sign of the x scale when it faces right: 1 for art drawn facing right, -1 for left.
    float naturalDirection = 1;
    // Seconds between two bites of food that can be bitten.
    float biteInterval = 1;
    // Seconds it drinks at a pond.
    float drinkSeconds = 3;
    // Seconds after a meal or a drink until the need comes back; 0 or less: it stays content.
    float needAgainSeconds = 0;

    void OnStart() override;
    void Update() override;
    // A pond filling or running dry changes nothing here.
    void OnPondFilled(engine::Object&, engine::Collider*) override {}
    void OnPondDrained(engine::Object&, engine::Collider*) override {}

private:
    void LookForFood();
    void LookForWater();
    void MoveToEat(IEatableObject& eatable);
    void MoveToDrink(engine::Object& pond);
    // Walks along x toward x; true once within the arrival margin.
    bool StepToward(float x);
    void StopTracking();
    void FinishMeal();
    void Satisfied(FeedState need);
    void PlayAnimation(const char* name, bool loop);
    bool HasAnimationNamed(const char* name);
    engine::Routine NeedAgainAfter(float seconds, FeedState need);

    RequiredSkeleton skeleton_;
    std::vector<IEatableObject*> candidates_;  // reused by the per-frame search
    bool resumeWandering_ = false;             // it wandered before food took its attention
    engine::Ref<engine::Object> trackingPond_;
    float drinkLeft_ = -1;  // seconds of drinking left; below 0 while not drinking
    bool biting_ = false;
    bool mealFinished_ = false;
    float biteTimer_ = 0;
};

}  // namespace game
