// A sound on an object: a clip by resource path, played, delayed, looped and stopped from code
// or from events in scene data. Field changes (volume, pitch, loop) reach a playing sound by the
// end of the frame; the sound stops when the component is disabled or destroyed.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;  // resource path, e.g. "Sounds/Tap"
    float volume = 1;  // 0..1
    float pitch = 1;   // 0.5..3
    bool loop = false;
    bool playOnAwake = false;  // plays at start, and again each time it is enabled afterwards

    // Plays the clip from the beginning (restarting it if it was playing); nothing while the
    // component is disabled or its object inactive.
    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    // From Play until the clip has run out (a delayed start counts, and so does the wait for a clip
    // still being made when the world does not wait for clips), or Stop.
    bool IsPlaying() const;
    // Seconds into the clip; 0 when not playing.
    float time() const;
    void SetTime(float seconds);
    // The loaded clip; null when clip is empty, missing or broken (logged once).
    std::shared_ptr<const AudioClip> LoadedClip();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void StartVoice(float delay);
    // Without waiting for clips: false (and the start is kept for later) while the clip is not ready.
    bool ClipReady();

    VoiceHandle voice_;
    std::string loadedPath_;
    std::shared_ptr<const AudioClip> loaded_;
    float sentVolume_ = 1, sentPitch_ = 1;
    bool sentLoop_ = false;
    // A start asked for before the clip was ready, and its delay.
    bool waiting_ = false;
    float waitingDelay_ = 0;
};

}  // namespace engine
