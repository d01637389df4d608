// The world's clock: frame times, scaled and unscaled time, and the device's wall-clock time.
// Everything reads time from here so tests can drive it.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Game time (follows timeScale).
    // Inside a fixed step this is the fixed step's length.
    float deltaTime() const { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    double time() const { return time_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Unscaled and real time.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    // Seconds since the world started; in headless runs this is the sum of fixed frame times.
    double realtimeSinceStartup() const { return unscaledTime_; }
    int64_t frameCount() const { return frameCount_; }

    // Wall clock: seconds since 1970-01-01 UTC, and the local time of day in seconds since midnight.
    // Both follow the frame clock from the moment they were read or set, so tests can fix them.
    double utcNow() const { return utcAtStart_ + unscaledTime_; }
    double localTimeOfDaySeconds() const;
    void SetUtcNow(double secondsSince1970) { utcAtStart_ = secondsSince1970 - unscaledTime_; }
    // Offset of local time from UTC in seconds (taken from the system at start-up).
    void SetLocalOffsetSeconds(int64_t offset) { localOffset_ = offset; }
    int64_t localOffsetSeconds() const { return localOffset_; }

    // Target frame pacing as the game asks for it (the window backend honours it).
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetVSyncCount(int n) { vSyncCount_ = n; }
    int vSyncCount() const { return vSyncCount_; }

    // Called by the World at the start of a frame.
    void BeginFrame(float unscaledDt);
    // Fixed steps report their own delta while they run.
    void SetInFixedStep(bool inFixed) { inFixed_ = inFixed; }
    bool inFixedStep() const { return inFixed_; }
    void InitFromSystemClock();

private:
    float deltaTime_ = 0, smoothDeltaTime_ = 1.0f / 60, unscaledDeltaTime_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    int64_t frameCount_ = 0;
    double utcAtStart_ = 0;
    int64_t localOffset_ = 0;
    int targetFrameRate_ = -1, vSyncCount_ = 0;
    bool inFixed_ = false;
};

}  // namespace engine
