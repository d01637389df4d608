#include "game/world/WorldTime.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/world/World.h"

namespace game {

void WorldTime::OnStart() {
    // World time always starts on day 0 at the device's local time of day.
    double local = world().time().localTimeOfDaySeconds();
    long long s = static_cast<long long>(std::floor(local));
    s = ((s % 86400) + 86400) % 86400;
    gameTime_ =
        Clock(static_cast<int>(s / 3600), static_cast<int>((s / 60) % 60), static_cast<int>(s % 60), 0.0, 0);
    ReloadObservers();
}

void WorldTime::Update() {
    double step = static_cast<double>(world().time().deltaTime()) * clockSpeed_;
    // The clock only runs forward; a bad speed must not stop the frame.
    if (std::isfinite(step) && step > 0) {
        try {
            gameTime_ = gameTime_.AddingSeconds(step);
        } catch (const std::exception& e) {
            world().log().Error(std::string("WorldTime: ") + e.what());
        }
    }
    NotifyObservers();
}

void WorldTime::NotifyObservers() {
    const Clock copy = gameTime_;
    for (size_t i = 0; i < observers_.size(); ++i)
        if (auto* o = observers_[i].get()) o->OnTimeUpdated(copy);
}

void WorldTime::ReloadObservers() {
    observers_.clear();
    for (auto* o : world().FindObjectsOfType<ITimeObserver>()) observers_.emplace_back(o);
}

void WorldTime::SetClock(double dayProgress) {
    double current = gameTime_.GetDayProgress();
    // Never backwards: an earlier or equal time of day is on the next day.
    int day = gameTime_.dayNumber() + (current >= dayProgress ? 1 : 0);
    gameTime_ = Clock(dayProgress, day);
}

void WorldTime::SetClockSpeed(float modifier) {
    if (ramps_ > 0)
        rampBaseSpeed_ = modifier;
    else
        clockSpeed_ = modifier;
}

void WorldTime::BeginSpeedRamp() {
    if (ramps_++ == 0) rampBaseSpeed_ = clockSpeed_;
}

void WorldTime::EndSpeedRamp() {
    if (ramps_ == 0) return;
    if (--ramps_ == 0) clockSpeed_ = rampBaseSpeed_;
}

}  // namespace game
