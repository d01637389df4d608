// Plays many clips at once and mixes them into an interleaved stereo buffer at 44100 Hz.
// The main thread starts, changes and stops voices; the audio callback (or the silent device)
// calls Mix or Skip. One mutex guards the voices: main-thread calls hold it for a few field
// writes, the callback for one buffer. The callback never allocates or frees: finished voices
// keep their clip until the main thread's Collect(). Clips hold 16-bit samples: the mix turns them
// into floats as it reads them (the scale rides on the gain, so it costs nothing more).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one playing sound; it goes stale when the sound ends or its slot is reused.
struct VoiceHandle {
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    uint32_t slot = kNone;
    uint32_t generation = 0;
    bool valid() const { return slot != kNone; }
};

struct VoiceSettings {
    float volume = 1;  // 0..1
    float pitch = 1;   // 0.5..3; 2 plays an octave up in half the time
    bool loop = false;
    float delay = 0;  // seconds of silence before the clip starts
    // Waits for StartHeld() before it is mixed (it counts as playing meanwhile), so that a
    // sound started during a frame begins with the volume the rest of the frame gives it.
    bool held = false;
};

class Mixer {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    static constexpr float kMinPitch = 0.5f, kMaxPitch = 3.0f;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- main thread -------------------------------------------------------------------------
    // An empty handle for a null or empty clip. When every voice is busy the oldest one-shot
    // sound makes room (looping music is never cut off for a tap sound).
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings = {});
    // Fades the sound out over one buffer, so stopping never clicks; IsPlaying is false at once.
    void Stop(VoiceHandle voice);
    void StopAll();
    // True from Play (including a delayed start's wait) until the clip runs out or is stopped.
    bool IsPlaying(VoiceHandle voice) const;
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetLoop(VoiceHandle voice, bool loop);
    // Seconds into the clip (0 during a delayed start's wait, and for a voice not playing).
    double Time(VoiceHandle voice) const;
    void SetTime(VoiceHandle voice, double seconds);
    void SetMasterVolume(float volume);
    float masterVolume() const;
    int playingCount() const;
    // Lets held voices go (the World does this at the end of each frame).
    void StartHeld();
    // Lets go of the clips of finished voices (call from the main thread, once a frame).
    void Collect();

    // --- audio thread ------------------------------------------------------------------------
    // Overwrites frames stereo frames (2 * frames values).
    void Mix(float* out, size_t frames);
    void Mix(int16_t* out, size_t frames);
    // Advances every voice as Mix would, with no output (the silent device).
    void Skip(size_t frames);

    // Linear up to 0.8, then bends smoothly towards 1 (never past it).
    static float SoftClip(float x);

private:
    static constexpr size_t kChunk = 512;
    enum class State : uint8_t { Free, Playing, Stopping, Done };
    struct Voice {
        State state = State::Free;
        uint32_t generation = 0;
        std::shared_ptr<const AudioClip> clip;
        const int16_t* data = nullptr;
        size_t frames = 0;
        int channels = 1;
        double position = 0;  // in clip frames
        size_t delay = 0;     // output frames still to wait
        float volume = 1, pitch = 1;
        bool loop = false;
        bool held = false;
        bool fresh = true;  // the first buffer starts at full gain: no fade over an attack
        float gain = 0;     // where the last buffer's gain ramp ended
        uint64_t order = 0;
    };

    Voice* Find(VoiceHandle h);
    const Voice* Find(VoiceHandle h) const;
    void MixChunk(float* out, size_t frames);
    void MixVoice(Voice& v, float* out, size_t frames);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_;
    std::array<float, kChunk * kChannels> scratch_{};
    uint64_t order_ = 0;
    float master_ = 1;
};

}  // namespace engine
