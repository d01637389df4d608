// The audio callback's cost for one frame of sound (1/60 s): three looping music themes under a
// handful of effects, mixed into 16-bit stereo as the sound card takes it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

std::shared_ptr<const engine::AudioClip> SineClip(float seconds, float hz, int channels) {
    const size_t frames = static_cast<size_t>(seconds * engine::AudioClip::kSampleRate);
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(static_cast<float>(i) * hz * 6.2831853f / engine::AudioClip::kSampleRate);
    return std::make_shared<const engine::AudioClip>("sine", channels, std::move(s));
}

void BM_MixerFrame(benchmark::State& state) {
    const int effects = static_cast<int>(state.range(0));
    engine::Mixer mixer;
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    for (int i = 0; i < 3; ++i) {
        clips.push_back(SineClip(20, 220.0f + 110.0f * static_cast<float>(i), 1));
        engine::VoiceSettings s;
        s.loop = true;
        s.volume = 0.3f;
        mixer.Play(clips.back(), s);
    }
    for (int i = 0; i < effects; ++i) {
        clips.push_back(SineClip(20, 500.0f + 37.0f * static_cast<float>(i), i % 2 + 1));
        engine::VoiceSettings s;
        s.loop = true;
        s.volume = 0.2f;
        s.pitch = 1.0f + 0.1f * static_cast<float>(i);  // effects play at other pitches
        mixer.Play(clips.back(), s);
    }
    constexpr size_t kFrames = engine::Mixer::kSampleRate / 60;
    std::vector<int16_t> out(kFrames * engine::Mixer::kChannels);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = 3 + effects;
}

}  // namespace

BENCHMARK(BM_MixerFrame)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
