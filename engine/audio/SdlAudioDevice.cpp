#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

#if !defined(__EMSCRIPTEN__)
extern "C" void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints its own lines on stderr for every card it looks for and cannot find, which on a
// machine without sound is a page of noise before the one line that says so. SDL loads ALSA at
// run time, so its error handler is set the same way, when the library is there at all.
void QuietAlsa() {
#if defined(__EMSCRIPTEN__)
    return;  // a browser's sound has no ALSA under it
#else
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(DropAlsaMessage);
    // The library stays loaded: SDL uses it, and the handler must outlive every call into it.
#endif
}

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(Mixer& mixer, Log& log) {
    QuietAlsa();
    // Having no sound card is normal (a desktop without one, a test machine): one plain line.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Info(std::string("Sound is off: no sound device (") + SDL_GetError() + ")");
        return std::make_unique<SilentAudioDevice>(mixer);
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;  // about 23 ms: short enough for taps, long enough not to starve
    want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts whatever the card wants, so the mixer's format holds.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->device_ == 0) {
        log.Info(std::string("Sound is off: no sound device opened (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioDevice>(mixer);
    }
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * Mixer::kChannels);
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
