// The world clock: counts days and the time of day at an adjustable speed and tells every
// ITimeObserver in the loaded scenes the new time once per frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/Clock.h"
#include "game/world/ITimeObserver.h"

namespace game {

class WorldTime : public engine::Component {
public:
    using Clock = game::Clock;

    // The speed activity scenes set: a world day lasts 86400 / 500 = 172.8 real seconds.
    static constexpr float FAST_CLOCK_SPEED = 500;
    // The normal speed stands still.
    static constexpr float normalClockSpeed = 0;

    void OnStart() override;
    void Update() override;

    // Tells every observer the current time, as each frame does after the clock advances.
    void NotifyObservers();
    // Replaces the observer list with every active ITimeObserver in the loaded scenes.
    void ReloadObservers();
    // Jumps to a time of day; an earlier or equal time of day moves to the next day.
    void SetClock(double dayProgress);
    void SetClockSpeed(float modifier);
    void NormalizeClockSpeed() { SetClockSpeed(normalClockSpeed); }
    float GetNormalizedClockSpeed() const { return normalClockSpeed; }
    float GetCurrentClockSpeed() const { return clockSpeed_; }
    Clock GetTime() const { return gameTime_; }
    // Sets the time directly (start-up, tests, tools).
    void SetTime(Clock clock) { gameTime_ = clock; }
    const std::vector<engine::Ref<ITimeObserver>>& observers() const { return observers_; }

    // --- speed ramps (the season transition) ----------------------------------------------
    // While a ramp runs it drives the speed; SetClockSpeed then only changes the speed the
    // ramp returns to, so a scene that sets its speed mid-transition keeps it afterwards.
    void BeginSpeedRamp();
    void SetRampSpeed(float speed) { clockSpeed_ = speed; }
    // The speed the ramp returns to.
    float rampBaseSpeed() const { return rampBaseSpeed_; }
    bool isRamping() const { return ramps_ > 0; }
    // Ends one ramp; the last one leaves the clock at the base speed.
    void EndSpeedRamp();

private:
    Clock gameTime_;
    float clockSpeed_ = 1;
    float rampBaseSpeed_ = 1;
    int ramps_ = 0;
    std::vector<engine::Ref<ITimeObserver>> observers_;
};

}  // namespace game
