/*
 * Joins the clip cache, the mixer and the output device, and drives them once a frame. A one-shot
 * becomes a held voice at once or, when not waiting for clips, queues in waitingShots_ until its
 * clip is ready. Advance starts what is held, moves the device on and then lets go of what has
 * ended.
 */
#include "engine/audio/AudioSystem.h"

#include <cstring>

#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

AudioSystem::AudioSystem(std::filesystem::path contentDir, Log& log)
    : log_(log),
      clips_(contentDir.empty() ? std::filesystem::path(GROVE_CONTENT_DIR) : std::move(contentDir), log),
      device_(std::make_unique<SilentAudioDevice>(mixer_)) {}

AudioSystem::~AudioSystem() {
    device_.reset();  // stop the callback before the mixer goes
}

namespace {
constexpr const char* kOneShotPlace = "a one-shot sound";
}

VoiceHandle AudioSystem::PlayOneShot(std::string_view resourcePath, float volume, float pitch) {
    if (!waitForClips_) {
        bool pending = false;
        auto clip = clips_.TryLoad(resourcePath, kOneShotPlace, pending);
        // Not pending covers both outcomes: a clip that is ready, and null for one that failed.
        if (!pending) return StartOneShot(std::move(clip), volume, pitch);
        waitingShots_.push_back({std::string(resourcePath), volume, pitch});
        return {};
    }
    return StartOneShot(clips_.Load(resourcePath, kOneShotPlace), volume, pitch);
}

VoiceHandle AudioSystem::StartOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    VoiceSettings s;
    s.volume = volume;
    s.pitch = pitch;
    s.held = true;
    return mixer_.Play(std::move(clip), s);
}

bool AudioSystem::OpenSdlDevice() {
    UseDevice(SdlAudioDevice::Open(mixer_, log_));
    // The name tells whether UseDevice fell back to the silent device.
    return std::strcmp(device_->name(), "sdl") == 0;
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
    device_.reset();  // the old one's thread stops before the new one starts pulling
    // Null becomes the silent device, so device_ can still be dereferenced by Advance and
    // device().
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>(mixer_);
}

void AudioSystem::Advance(float dt) {
    for (size_t i = 0; i < waitingShots_.size();) {
        const WaitingShot& shot = waitingShots_[i];
        bool pending = false;
        auto clip = clips_.TryLoad(shot.path, kOneShotPlace, pending);
        if (pending) {
            ++i;
            continue;
        }
        StartOneShot(std::move(clip), shot.volume, shot.pitch);
        // Erasing moves the next shot into index i, so i stays put. shot refers into the vector
        // and must not be used after this.
        waitingShots_.erase(waitingShots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Comes after the loop, so shots whose clips have just become ready start in this frame too.
    mixer_.StartHeld();
    device_->Advance(dt);
    mixer_.Collect();
    clips_.Trim();  // after Collect: clips of sounds that ended this frame may go
}

}  // namespace engine
