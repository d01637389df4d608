// The owl: blinks and shows a heart when tapped awake, rises and lands when it wakes, and settles
// into sleep; when it sleeps is its SleepingBehavior's call.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/ISleepingBehaviorDelegate.h"
#include "game/input/ITouchable.h"
#include "game/util/RequiredSkeleton.h"

namespace game {

class MoodIndicatorScript;

class OwlBehavior : public engine::Component, public ITouchable, public ISleepingBehaviorDelegate {
public:
    static constexpr float kHeartSeconds = 5;
    static constexpr float kRiseSeconds = 1.5f;
    static constexpr float kFlyingSeconds = 3;
    static constexpr float kSleepLoopDelay = 0.7f;

    engine::Ref<MoodIndicatorScript> moodIndicator;
    float onWakeUpFlyHeight = 10;

    void OnTouchUp(bool countsAsTap) override;
    void OnWakeUp() override;
    void OnSleep() override;

private:
    void PlaySound();
    engine::Routine IdleAfterFlight();
    RequiredSkeleton skeleton_;
};

}  // namespace game
