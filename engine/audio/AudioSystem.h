// Sound of one World: the mixer, the output device and the clip cache. The World owns one and
// calls Advance once a frame; output is silent until the app opens the sound card.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

class Log;

class AudioSystem {
public:
    // Clips from the content folder, errors to the log.
    AudioSystem(std::filesystem::path contentDir, Log& log);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& mixer() { return mixer_; }
    AudioClipCache& clips() { return clips_; }
    AudioDevice& device() { return *device_; }

    std::shared_ptr<const AudioClip> LoadClip(std::string_view resourcePath, std::string_view place = {}) {
        return clips_.Load(resourcePath, place);
    }
    // Whether starting a sound whose clip is still being read or synthesised waits for it (the
    // default, so a run does not depend on the machine's speed) or starts it once it is ready,
    // leaving the frame free (windowed runs).
    void SetWaitForClips(bool wait) { waitForClips_ = wait; }
    bool waitForClips() const { return waitForClips_; }
    // A sound not tied to any object (it cannot be stopped early); missing clips log and play nothing.
    // Not waiting for clips, a sound whose clip is still being made starts once it is (Advance
    // looks each frame) and the handle is empty.
    VoiceHandle PlayOneShot(std::string_view resourcePath, float volume = 1, float pitch = 1);
    // One-shot sounds waiting for their clips.
    size_t waitingOneShots() const { return waitingShots_.size(); }

    // Sends sound to the sound card; when none opens, logs "ERROR: " and stays silent (false).
    bool OpenSdlDevice();
    void UseDevice(std::unique_ptr<AudioDevice> device);

    // Once a frame with the frame's seconds: the silent device moves the sounds on by them,
    // finished voices let go of their clips, and the cache drops unheld clips over its budget.
    void Advance(float dt);

private:
    Log& log_;
    Mixer mixer_;  // before the device: the device's thread reads it until the device closes
    AudioClipCache clips_;
    std::unique_ptr<AudioDevice> device_;
    bool waitForClips_ = true;
    struct WaitingShot {
        std::string path;
        float volume, pitch;
    };
    std::vector<WaitingShot> waitingShots_;
    VoiceHandle StartOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch);
};

}  // namespace engine
