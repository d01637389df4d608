// A fish in a pond: swims slowly to and fro around where it started, does a little trick when
// tapped, jumps when the pond asks, and in the water game darts under a tapped fly, leaps, splashes
// the pond and eats it, showing how many it has eaten.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/characters/ISwimmingBehavior.h"
#include "game/input/ITouchable.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class SmallFlyScript;

class FishBehavior : public engine::Component, public ISwimmingBehavior, public ITouchable {
public:
    static constexpr float kSwimSeconds = 4, kTurnSeconds = 0.5f, kCycleSeconds = 4.5f;
    static constexpr float kDartTurnSeconds = 0.3f, kDartSeconds = 0.5f;
    static constexpr float kSplashAfter = 0.6f, kEatAfter = 0.7f, kSplashSpeed = 3;
    static constexpr int kLastNumber = 10;

    float maxMoveX = 5;
    engine::Template floatingIndicatorTemplate;
    float currentMoveX = 5;
    float initialX = 0;
    float initialScaleX = 1;
    float waterSurfaceHeightFraction = 1;
    bool isIdle = true;
    int eatenCount = 0;
    bool _isJumping = false;

    bool IsJumping() const { return _isJumping; }
    void Jump() override { Jump(false); }
    void Jump(bool forced);
    void OnWaterLevelUpdate(float waterSurfaceY, float fraction) override;
    // Goes for the fly (the water game calls it when the child taps one).
    void OnEatTarget(SmallFlyScript& smallFly);

    void OnTouchUp(bool countsAsTap) override;
    void OnStart() override;
    void Update() override { currentMoveX = maxMoveX * waterSurfaceHeightFraction; }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Swim();
    engine::Routine EatAfterLeap(engine::Ref<SmallFlyScript> fly);
    bool IsAsleep() const;
    void TurnTo(float direction, float seconds);
    engine::SkeletonAnimation* Skeleton() const;
};

}  // namespace game
