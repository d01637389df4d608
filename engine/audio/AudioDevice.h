// Where the mixed sound goes: a sound card (SdlAudioDevice) or nowhere (SilentAudioDevice).
#pragma once

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Once a frame on the main thread with the frame's seconds. A device that pulls from the
    // mixer on its own thread ignores it; the silent one advances the mixer by it.
    virtual void Advance(double seconds) = 0;
    // "silent", "sdl": for log lines and tests.
    virtual const char* name() const = 0;
};

}  // namespace engine
