#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels < 1 ? 1 : channels), samples_(std::move(samples)) {
    frames_ = samples_.size() / static_cast<size_t>(channels_);
    samples_.resize(frames_ * static_cast<size_t>(channels_));
}

AudioClip AudioClip::FromRate(std::string name, int channels, int sampleRate, std::vector<float> samples) {
    if (channels < 1) channels = 1;
    if (sampleRate == kSampleRate || sampleRate <= 0 || samples.empty())
        return AudioClip(std::move(name), channels, std::move(samples));
    const size_t ch = static_cast<size_t>(channels);
    const size_t inFrames = samples.size() / ch;
    const double ratio = static_cast<double>(sampleRate) / kSampleRate;  // input frames per output frame
    const size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames) / ratio));
    std::vector<float> out(outFrames * ch);
    for (size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * ratio;
        const size_t a = static_cast<size_t>(pos);
        const size_t b = std::min(a + 1, inFrames - 1);
        const float t = static_cast<float>(pos - static_cast<double>(a));
        for (size_t c = 0; c < ch; ++c)
            out[i * ch + c] = samples[a * ch + c] * (1 - t) + samples[b * ch + c] * t;
    }
    return AudioClip(std::move(name), channels, std::move(out));
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioClip::Rms() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

}  // namespace engine
