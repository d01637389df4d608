#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace engine {

void SilentAudioDevice::Advance(double seconds) {
    if (!(seconds > 0)) return;
    pending_ += seconds;
    // A hair of slack so sixty frames of 1/60 s make exactly one second of samples.
    const double frames = std::floor(pending_ * Mixer::kSampleRate + 1e-6);
    if (frames <= 0) return;
    pending_ = std::max(0.0, pending_ - frames / Mixer::kSampleRate);
    mixer_.Skip(static_cast<size_t>(frames));
}

}  // namespace engine
