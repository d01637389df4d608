// A clock prop that shows the world time with an hour and a minute hand and lets the child wind
// time: holding it runs the world clock ever faster, a tap gives a burst of about an hour, and
// letting go returns the clock to its normal speed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"
#include "game/world/Clock.h"

namespace engine {
class AudioSource;
}

namespace game {

class WorldTime;

class ClockObjectScript : public engine::Component, public ITouchable {
public:
    static constexpr float TAP_CLOCK_SPEED = 4000;
    static constexpr float TAP_SECONDS = 0.9f;

    engine::Ref<WorldTime> worldTime;  // found at start when empty
    engine::Ref<engine::Object> hourHand;
    engine::Ref<engine::Object> minuteHand;
    bool manualSpeedUpAllowed = true;
    engine::Ref<engine::AudioSource> tapSound;
    float hourStartRotationZ = 90;   // degrees at 00:00
    float minuteStartRotationZ = 0;  // degrees at 00:00
    float minimumClockSpeedUp = 1000;
    float maximumClockSpeedUp = 3000;
    float clockSpeedUpAcceleration = 700;  // speed gained per second held
    float clockSpeedUpStartTime = 0;
    bool clockSpeedUpEnabled = false;
    Clock gameTime{0, 0, 0, 0.0, 0};

    void OnStart() override;
    void Update() override;

    void OnTimeUpdated(const Clock& clock);
    // Ends a hold: normal speed again.
    void OnTouchEnded();

    void OnTouchDown() override;
    void OnTouchStationary() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnTouchCancelled() override { OnTouchEnded(); }
};

}  // namespace game
