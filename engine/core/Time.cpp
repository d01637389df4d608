/*
 * Advances the scaled and unscaled clocks once per frame and derives the local time of day from a
 * UTC base plus an offset in seconds.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

void Time::BeginFrame(float unscaledDt) {
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    time_ += deltaTime_;
    // An exponential average, as frame pacing code expects of a "smoothed" delta.
    smoothDeltaTime_ += (deltaTime_ - smoothDeltaTime_) * 0.2f;
    ++frameCount_;
}

double Time::localTimeOfDaySeconds() const {
    double local = utcNow() + static_cast<double>(localOffset_);
    double day = std::fmod(local, 86400.0);
    // fmod keeps the sign: 3600 s UTC with an offset of -7200 gives -3600, which becomes 82800, or
    // 23:00.
    return day < 0 ? day + 86400.0 : day;
}

void Time::InitFromSystemClock() {
    using namespace std::chrono;
    double now = duration<double>(system_clock::now().time_since_epoch()).count();
    SetUtcNow(now);
    std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    localOffset_ = local.tm_gmtoff;
}

}  // namespace engine
