/*
 * Mixes up to kMaxVoices clips into stereo from a fixed array of voices, each moving through the
 * states Free, Playing, Stopping and Done. Play claims a slot and hands back its index with a
 * generation; the setters go through Find, which ignores stale handles. Mix cuts the buffer into
 * chunks, and MixChunk sums the audible voices through MixVoice, then bends the total with
 * SoftClip. A voice that ends becomes Done and keeps its clip until Collect or a new Play takes
 * it. Public calls that touch voices or the master volume lock mutex_; the private helpers expect
 * it held.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// A non-finite pitch falls back to 1. The lower bound above zero matters to MixVoice, which
// divides by the pitch and relies on it to move forward.
float ClampPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, Mixer::kMinPitch, Mixer::kMaxPitch) : 1.0f;
}
}  // namespace

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

// A default handle's slot is past the end of the array, so the bounds check rejects it too.
// Stopping counts as not found: a voice that is fading out can no longer be changed through its
// handle.
Mixer::Voice* Mixer::Find(VoiceHandle h) {
    if (h.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[h.slot];
    return v.generation == h.generation && v.state == State::Playing ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceHandle h) const {
    if (h.slot >= voices_.size()) return nullptr;
    const Voice& v = voices_[h.slot];
    return v.generation == h.generation && v.state == State::Playing ? &v : nullptr;
}

VoiceHandle Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->frames() == 0) return {};
    std::shared_ptr<const AudioClip> released;  // freed after the lock, never inside it
    std::lock_guard lock(mutex_);
    Voice* slot = nullptr;
    for (auto& v : voices_)
        if (v.state == State::Free || v.state == State::Done) {
            slot = &v;
            break;
        }
    // Among the non-looping voices the smallest order is the oldest Play. When all the voices
    // loop, slot stays null and the caller gets an empty handle.
    if (!slot) {
        for (auto& v : voices_)
            if (!v.loop && (!slot || v.order < slot->order)) slot = &v;
    }
    if (!slot) return {};
    released = std::move(slot->clip);
    Voice& v = *slot;
    v.state = State::Playing;
    // Handles to the slot's previous sound stop matching here, so a late Stop or SetVolume cannot
    // hit the new one.
    ++v.generation;
    v.clip = std::move(clip);
    v.data = v.clip->samples().data();
    v.frames = v.clip->frames();
    v.channels = v.clip->channels();
    v.position = 0;
    // An hour is plenty; the bound keeps the conversion to frames defined for absurd values.
    const double delay = settings.delay > 0 ? std::min(static_cast<double>(settings.delay), 3600.0) : 0.0;
    // Half a second becomes 22050 output frames; pitch does not shorten the wait. A NaN delay
    // fails the test above and counts as 0.
    v.delay = static_cast<size_t>(std::llround(delay * kSampleRate));
    v.volume = Clamp01(settings.volume);
    v.pitch = ClampPitch(settings.pitch);
    v.loop = settings.loop;
    v.held = settings.held;
    v.fresh = true;
    v.gain = 0;
    v.order = ++order_;
    return {static_cast<uint32_t>(slot - voices_.data()), v.generation};
}

void Mixer::Stop(VoiceHandle voice) {
    std::lock_guard lock(mutex_);
    // A fresh voice has not been mixed yet, so there is no sound to fade and it can end at once.
    // Otherwise the next MixVoice ramps it to zero and marks it Done.
    if (Voice* v = Find(voice)) v->state = v->fresh ? State::Done : State::Stopping;
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.state == State::Playing) v.state = v.fresh ? State::Done : State::Stopping;
}

bool Mixer::IsPlaying(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->volume = Clamp01(volume);
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->pitch = ClampPitch(pitch);
}

void Mixer::SetLoop(VoiceHandle voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->loop = loop;
}

double Mixer::Time(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? v->position / kSampleRate : 0.0;
}

void Mixer::SetTime(VoiceHandle voice, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        if (!std::isfinite(seconds)) seconds = 0;
        // Clamping to the length lets a seek past the end finish a one-shot, or wrap a loop to its
        // start, at the next mix.
        v->position = std::clamp(seconds * kSampleRate, 0.0, static_cast<double>(v->frames));
    }
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Clamp01(volume);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

int Mixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.state == State::Playing; }));
}

void Mixer::StartHeld() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) v.held = false;
}

void Mixer::Collect() {
    std::array<std::shared_ptr<const AudioClip>, kMaxVoices> released;
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].state == State::Done) {
            released[i] = std::move(voices_[i].clip);
            voices_[i].data = nullptr;
            voices_[i].state = State::Free;
        }
    // released goes after the lock (declared first, destroyed last).
}

float Mixer::SoftClip(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // The slope at the knee is 1 on both sides, so the curve joins without a kink. An input of 1.2
    // gives 0.8 + 0.2 * tanh(2), about 0.993.
    const float y = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return x < 0 ? -y : y;
}

// Adds one voice into out, which MixChunk has cleared. frames must be above zero because the gain
// step divides by it; the loops in Mix see to that.
void Mixer::MixVoice(Voice& v, float* out, size_t frames) {
    // The gain glides from where the last chunk ended to the target, so volume changes and stops
    // do not click. Stopping from gain 1 over 512 frames takes off 1/512 a frame, which leaves the
    // last frame at 1/512.
    const float target = v.state == State::Stopping ? 0.0f : v.volume * master_;
    const float g0 = v.fresh ? target : v.gain;
    v.fresh = false;
    v.gain = target;
    // Samples are 16-bit steps: the ramp carries their scale to -1..1.
    constexpr float kScale = 1.0f / AudioClip::kFullScale;
    const float s0 = g0 * kScale;
    const float ds = (target - g0) * kScale / static_cast<float>(frames);
    size_t i = 0;
    // The wait may end inside this chunk: with 100 frames left, output starts at i = 100, with the
    // gain ramp still counted from the chunk's start.
    if (v.delay > 0) {
        const size_t wait = std::min(v.delay, frames);
        v.delay -= wait;
        i = wait;
    }
    const double step = v.pitch;
    const double length = static_cast<double>(v.frames);
    while (i < frames) {
        if (v.position >= length) {
            if (!v.loop) break;
            // fmod keeps the fraction past the end, so a loop's timing does not drift: position
            // 1000.5 in a 1000-frame clip resumes at 0.5.
            v.position = std::fmod(v.position, length);
        }
        if (step == 1.0 && v.position == std::floor(v.position)) {
            // At its own pitch on a whole frame (most sounds): no interpolation up to the end.
            const size_t a = static_cast<size_t>(v.position);
            const size_t n = std::min(frames - i, v.frames - a);
            if (v.channels == 1) {
                const int16_t* d = v.data + a;
                for (size_t k = 0; k < n; ++k) {
                    const float s = static_cast<float>(d[k]) * (s0 + ds * static_cast<float>(i + k));
                    out[2 * (i + k)] += s;
                    out[2 * (i + k) + 1] += s;
                }
            } else {
                const int16_t* d = v.data + 2 * a;
                for (size_t k = 0; k < n; ++k) {
                    const float g = s0 + ds * static_cast<float>(i + k);
                    out[2 * (i + k)] += static_cast<float>(d[2 * k]) * g;
                    out[2 * (i + k) + 1] += static_cast<float>(d[2 * k + 1]) * g;
                }
            }
            i += n;
            v.position += static_cast<double>(n);
            continue;
        }
        // Frames whose next frame is still inside the clip need no end checks (two frames to spare
        // for the rounding of the steps).
        const double room = (length - 1.0 - v.position) / step;
        // With length 1000, position 990 and step 1.5, room is 6 and run is 5: the last read is at
        // 996 and needs frame 997, still inside the clip.
        const size_t run = room > 2 ? std::min(frames - i, static_cast<size_t>(room) - 1) : 0;
        if (run > 0) {
            double pos = v.position;
            const size_t end = i + run;
            if (v.channels == 1) {
                for (; i < end; ++i, pos += step) {
                    const size_t a = static_cast<size_t>(pos);
                    const float t = static_cast<float>(pos - static_cast<double>(a));
                    const float da = v.data[a], db = v.data[a + 1];
                    const float s = (da + (db - da) * t) * (s0 + ds * static_cast<float>(i));
                    out[2 * i] += s;
                    out[2 * i + 1] += s;
                }
            } else {
                for (; i < end; ++i, pos += step) {
                    const size_t a = static_cast<size_t>(pos);
                    const float t = static_cast<float>(pos - static_cast<double>(a));
                    const float g = s0 + ds * static_cast<float>(i);
                    const int16_t* pa = v.data + 2 * a;
                    const float l0 = pa[0], r0 = pa[1], l1 = pa[2], r1 = pa[3];
                    out[2 * i] += (l0 + (l1 - l0) * t) * g;
                    out[2 * i + 1] += (r0 + (r1 - r0) * t) * g;
                }
            }
            v.position = pos;
            continue;
        }
        const size_t a = static_cast<size_t>(v.position);
        size_t b = a + 1;
        // The last frame blends into frame 0 in a loop and into itself in a one-shot, so nothing
        // past the clip is read.
        if (b >= v.frames) b = v.loop ? 0 : a;
        const float t = static_cast<float>(v.position - static_cast<double>(a));
        const float g = s0 + ds * static_cast<float>(i);
        if (v.channels == 1) {
            const float da = v.data[a], db = v.data[b];
            const float s = (da + (db - da) * t) * g;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        } else {
            const int16_t* pa = v.data + 2 * a;
            const int16_t* pb = v.data + 2 * b;
            const float l0 = pa[0], r0 = pa[1], l1 = pb[0], r1 = pb[1];
            out[2 * i] += (l0 + (l1 - l0) * t) * g;
            out[2 * i + 1] += (r0 + (r1 - r0) * t) * g;
        }
        v.position += step;
        ++i;
    }
    if (v.state == State::Stopping)
        v.state = State::Done;
    else if (!v.loop && v.position >= length)
        v.state = State::Done;
}

void Mixer::MixChunk(float* out, size_t frames) {
    std::memset(out, 0, frames * kChannels * sizeof(float));
    for (auto& v : voices_)
        if ((v.state == State::Playing && !v.held) || v.state == State::Stopping) MixVoice(v, out, frames);
    for (size_t i = 0; i < frames * kChannels; ++i) out[i] = SoftClip(out[i]);
}

void Mixer::Mix(float* out, size_t frames) {
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        // Each chunk gets its own gain ramp, so a volume change settles within 512 frames, about
        // 12 ms, however large a buffer the device asks for.
        const size_t n = std::min(frames, kChunk);
        MixChunk(out, n);
        out += n * kChannels;
        frames -= n;
    }
}

void Mixer::Mix(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        const size_t n = std::min(frames, kChunk);
        // scratch_ holds just one chunk, which is why n may not exceed kChunk.
        MixChunk(scratch_.data(), n);
        for (size_t i = 0; i < n * kChannels; ++i)
            out[i] = static_cast<int16_t>(std::lround(scratch_[i] * 32767.0f));
        out += n * kChannels;
        frames -= n;
    }
}

void Mixer::Skip(size_t frames) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (v.state == State::Stopping) v.state = State::Done;
        if (v.state != State::Playing || v.held) continue;
        size_t n = frames;
        const size_t wait = std::min(v.delay, n);
        v.delay -= wait;
        n -= wait;
        // Stays fresh only while the whole step went into the delay, so a later Stop can still
        // drop the voice without a fade.
        v.fresh = v.fresh && n == 0;
        v.gain = v.volume * master_;
        v.position += static_cast<double>(n) * v.pitch;
        const double length = static_cast<double>(v.frames);
        // One long step may pass several loops, and fmod takes them all off: position 2500 in a
        // 1000-frame clip becomes 500.
        if (v.position >= length) {
            if (v.loop)
                v.position = std::fmod(v.position, length);
            else
                v.state = State::Done;
        }
    }
}

}  // namespace engine
