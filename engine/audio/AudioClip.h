// A loaded sound: interleaved float samples (mono or stereo) at the mixer's rate, with its name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // samples are interleaved by channel (1 or 2) and already at kSampleRate.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    // Converts from another rate (linear interpolation) so every clip plays at kSampleRate.
    static AudioClip FromRate(std::string name, int channels, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    size_t frames() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / kSampleRate; }
    const std::vector<float>& samples() const { return samples_; }
    // Largest absolute sample value.
    float Peak() const;
    // Root mean square over all samples.
    float Rms() const;

private:
    std::string name_;
    int channels_;
    size_t frames_;
    std::vector<float> samples_;
};

}  // namespace engine
