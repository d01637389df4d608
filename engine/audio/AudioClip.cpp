/*
 * Brings sound data into one form, interleaved 16-bit samples in whole frames, and measures its
 * loudness. Float input passes through ToSample on its way to the 16-bit constructor, which does
 * the trimming; FromRate resamples first when the rate differs. Peak and Rms read the stored
 * samples and change nothing.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels < 1 ? 1 : channels), samples_(std::move(samples)) {
    // Counts from samples_, since the parameter has been moved from. A trailing partial frame is
    // cut: 5 stereo samples give 2 frames and keep 4 samples.
    frames_ = samples_.size() / static_cast<size_t>(channels_);
    samples_.resize(frames_ * static_cast<size_t>(channels_));
}

namespace {
std::vector<int16_t> ToSamples(const std::vector<float>& in) {
    std::vector<int16_t> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = AudioClip::ToSample(in[i]);
    return out;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, const std::vector<float>& samples)
    : AudioClip(std::move(name), channels, ToSamples(samples)) {}

int16_t AudioClip::ToSample(float v) {
    if (!(v == v)) return 0;
    const float scaled = std::clamp(v, -1.0f, 1.0f) * kFullScale;
    // 1.0 scales to 32768, one past the int16_t range, so this clamp brings it to 32767; -1.0 fits
    // as -32768.
    return static_cast<int16_t>(std::clamp(std::lround(scaled), -32768L, 32767L));
}

AudioClip AudioClip::FromRate(std::string name, int channels, int sampleRate, const std::vector<float>& samples) {
    if (channels < 1) channels = 1;
    if (sampleRate == kSampleRate || sampleRate <= 0 || samples.empty())
        return AudioClip(std::move(name), channels, samples);
    const size_t ch = static_cast<size_t>(channels);
    const size_t inFrames = samples.size() / ch;
    const double ratio = static_cast<double>(sampleRate) / kSampleRate;  // input frames per output frame
    // At 22050 Hz ratio is 0.5, so 100 frames become 200. Rounding down keeps the read positions
    // below inFrames.
    const size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames) / ratio));
    std::vector<int16_t> out(outFrames * ch);
    for (size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * ratio;
        const size_t a = static_cast<size_t>(pos);
        // The last input frame has no successor and blends with itself: of 100 frames, position
        // 99.5 gives a = b = 99.
        const size_t b = std::min(a + 1, inFrames - 1);
        const float t = static_cast<float>(pos - static_cast<double>(a));
        for (size_t c = 0; c < ch; ++c)
            out[i * ch + c] = ToSample(samples[a * ch + c] * (1 - t) + samples[b * ch + c] * t);
    }
    return AudioClip(std::move(name), channels, std::move(out));
}

float AudioClip::Peak() const {
    int peak = 0;
    // As an int, -32768 has the absolute value 32768, a peak of exactly 1.
    for (int16_t s : samples_) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / kFullScale;
}

float AudioClip::Rms() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())) / kFullScale);
}

}  // namespace engine
