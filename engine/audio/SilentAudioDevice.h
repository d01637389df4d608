// An output that plays nothing but keeps the mixer's clock, so sounds still end on time
// (headless runs and tests, and the fallback when no sound card opens).
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

class Mixer;

class SilentAudioDevice : public AudioDevice {
public:
    explicit SilentAudioDevice(Mixer& mixer) : mixer_(mixer) {}
    void Advance(double seconds) override;
    const char* name() const override { return "silent"; }

private:
    Mixer& mixer_;
    double pending_ = 0;  // seconds not yet a whole sample frame
};

}  // namespace engine
