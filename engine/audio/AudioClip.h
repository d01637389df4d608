// A loaded sound: interleaved 16-bit samples (mono or stereo) at the mixer's rate, with its name.
// 16 bits hold a sound as well as the sound card plays it, in half the memory of floats; the
// mixer turns them into floats as it mixes. A sample s stands for s / kFullScale (-1 up to just
// under 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kFullScale = 32768.0f;

    // samples are interleaved by channel (1 or 2) and already at kSampleRate.
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);
    // From floats in -1..1: clamped and rounded to the nearest 16-bit step.
    AudioClip(std::string name, int channels, const std::vector<float>& samples);
    // Converts from another rate (linear interpolation) so every clip plays at kSampleRate.
    static AudioClip FromRate(std::string name, int channels, int sampleRate, const std::vector<float>& samples);

    // A float in -1..1 as a sample: clamped (NaN is silence) and rounded.
    static int16_t ToSample(float v);
    static float ToFloat(int16_t s) { return static_cast<float>(s) * (1.0f / kFullScale); }

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    size_t frames() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / kSampleRate; }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Sample i (interleaved index) in -1..1.
    float sample(size_t i) const { return ToFloat(samples_[i]); }
    size_t bytes() const { return samples_.size() * sizeof(int16_t); }
    // Largest absolute sample value, in -1..1 terms.
    float Peak() const;
    // Root mean square over all samples, in -1..1 terms.
    float Rms() const;

private:
    std::string name_;
    int channels_;
    size_t frames_;
    std::vector<int16_t> samples_;
};

}  // namespace engine
