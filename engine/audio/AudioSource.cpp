#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ObjectWorld.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioSource::LoadedClip() {
    if (clip != loadedPath_) {
        loadedPath_ = clip;
        loaded_ = clip.empty()
                      ? nullptr
                      : service<AudioSystem>().LoadClip(clip, "AudioSource on \"" + object().path() + "\"");
    }
    return loaded_;
}

bool AudioSource::ClipReady() {
    if (service<AudioSystem>().waitForClips() || clip == loadedPath_) return true;
    bool pending = false;
    auto data =
        service<AudioSystem>().clips().TryLoad(clip, "AudioSource on \"" + object().path() + "\"", pending);
    if (pending) return false;
    loadedPath_ = clip;
    loaded_ = std::move(data);
    return true;
}

void AudioSource::StartVoice(float delay) {
    Mixer& mixer = service<AudioSystem>().mixer();
    mixer.Stop(voice_);
    voice_ = {};
    waiting_ = false;
    // A disabled source stays quiet: nothing would stop the sound again.
    if (!isActiveAndEnabled()) return;
    if (!ClipReady()) {
        // Started by LateUpdate once the clip is made; the frame goes on meanwhile.
        waiting_ = true;
        waitingDelay_ = delay;
        return;
    }
    auto data = LoadedClip();
    if (!data) return;
    VoiceSettings s;
    s.volume = sentVolume_ = volume;
    s.pitch = sentPitch_ = pitch;
    s.loop = sentLoop_ = loop;
    s.delay = delay > 0 ? delay : 0;
    s.held = true;  // starts at the end of this frame, with the volume this frame leaves it
    voice_ = mixer.Play(std::move(data), s);
}

void AudioSource::Play() {
    StartVoice(0);
}

void AudioSource::PlayDelayed(float seconds) {
    StartVoice(seconds);
}

void AudioSource::Stop() {
    waiting_ = false;
    if (!voice_.valid()) return;
    service<AudioSystem>().mixer().Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    return waiting_ || (voice_.valid() && service<AudioSystem>().mixer().IsPlaying(voice_));
}

float AudioSource::time() const {
    return voice_.valid() ? static_cast<float>(service<AudioSystem>().mixer().Time(voice_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (voice_.valid()) service<AudioSystem>().mixer().SetTime(voice_, seconds);
}

// Reading starts at creation (scene data has set the clip by then) on a worker, so the long
// clips of a scene are made at once; start (code that creates the object sets the clip in
// between) takes the result, and keeps file reading out of the frame that first plays.
void AudioSource::OnCreate() {
    if (!clip.empty()) service<AudioSystem>().clips().Prefetch(clip);
}

void AudioSource::OnStart() {
    // Waiting for clips, the clip is taken now (a frame that plays it later need not read it);
    // else its reading goes on off the frame.
    AudioSystem& audio = service<AudioSystem>();
    if (audio.waitForClips()) LoadedClip();
    else if (!clip.empty()) audio.clips().Prefetch(clip);
    if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
    if (playOnAwake && internal().started) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::LateUpdate() {
    if (waiting_ && ClipReady()) StartVoice(waitingDelay_);
    if (!voice_.valid()) return;
    if (volume == sentVolume_ && pitch == sentPitch_ && loop == sentLoop_) return;
    Mixer& mixer = service<AudioSystem>().mixer();
    if (volume != sentVolume_) mixer.SetVolume(voice_, sentVolume_ = volume);
    if (pitch != sentPitch_) mixer.SetPitch(voice_, sentPitch_ = pitch);
    if (loop != sentLoop_) mixer.SetLoop(voice_, sentLoop_ = loop);
}

}  // namespace engine
