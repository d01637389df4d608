// A rooster of the wood: it crows when tapped while awake, sleeps by the phase of day (through
// its SleepingBehavior), and on waking runs off to the right, turns, and runs back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/ISleepingBehaviorDelegate.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
}

namespace game {

class RoosterScript : public engine::Component, public ITouchable, public ISleepingBehaviorDelegate {
public:
    static constexpr float RUN_DISTANCE = 8;
    static constexpr float RUN_SECONDS = 2;
    static constexpr float TURN_AFTER_SECONDS = 2.2f;
    static constexpr float TURN_SECONDS = 0.3f;

    engine::Ref<engine::AudioSource> roosterSound;
    engine::Ref<engine::AudioSource> snoringSound;

    void OnTouchUp(bool countsAsTap) override;
    void OnSleep() override;
    void OnWakeUp() override;

private:
    bool IsAwake() const;
};

}  // namespace game
