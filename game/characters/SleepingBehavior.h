// Decides from the phase of day whether its character sleeps, shows a sleeping or waking icon in
// the character's bubble, and tells the character's own behaviour.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/ISleepingBehaviorDelegate.h"

namespace game {

class MoodIndicatorScript;
class WorldTimePhaseOfDay;

class SleepingBehavior : public engine::Component {
public:
    enum class SleepingDayPhase : int32_t { DAY = 0, NIGHT = 1 };
    static constexpr float kMajorPhaseThreshold = 0.8f;
    static constexpr float kWakeIconSeconds = 2;

    SleepingDayPhase sleepingDayPhase = SleepingDayPhase::NIGHT;
    engine::Ref<MoodIndicatorScript> moodIndicator;
    engine::Ref<ISleepingBehaviorDelegate> behaviorDelegate;  // empty: the one on this object
    engine::Ref<WorldTimePhaseOfDay> phaseOfDayManager;
    bool isSleeping = false;

    bool IsSleeping() const { return isSleeping; }

    void OnStart() override;
    void Update() override;

private:
    void Evaluate();
    bool reportedNoBubble_ = false;
};

}  // namespace game
