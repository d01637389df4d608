// Puts a ground animal to bed when its SleepingBehavior says so: it stops wandering and feeding
// and plays its sleep animation; on waking it stretches and goes about again.
#pragma once

#include "engine/core/Component.h"
#include "game/characters/ISleepingBehaviorDelegate.h"
#include "game/util/RequiredSkeleton.h"

namespace game {

class RestingCharacterScript : public engine::Component, public ISleepingBehaviorDelegate {
public:
    static constexpr float kSleepLoopDelay = 0.6f;

    void OnSleep() override;
    void OnWakeUp() override;

private:
    RequiredSkeleton skeleton_;
};

}  // namespace game
