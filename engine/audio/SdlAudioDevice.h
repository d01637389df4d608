// Sound through SDL2: the device's callback thread pulls stereo float frames from the mixer.
// Open() falls back to the silent device (with an "ERROR: " line) when no sound card opens.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Log;
class Mixer;

class SdlAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, Log& log);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Advance(double) override {}
    const char* name() const override { return "sdl"; }

private:
    SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}
    static void Callback(void* self, uint8_t* stream, int bytes);

    Mixer& mixer_;
    uint32_t device_ = 0;
};

}  // namespace engine
