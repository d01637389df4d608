// Clips keep 16-bit samples: floats go in clamped and rounded, and come out in -1..1.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using engine::AudioClip;

TEST(AudioClip, FloatsBecomeTheNearest16BitStepClampedToFullScale) {
    struct Case {
        float in;
        int16_t out;
    };
    const float step = 1.0f / AudioClip::kFullScale;
    const Case cases[] = {
        {0.0f, 0},           {0.5f, 16384},          {-0.5f, -16384},
        {-1.0f, -32768},     {1.0f, 32767},          {1.5f, 32767},
        {-7.0f, -32768},     {0.4f * step, 0},       {0.6f * step, 1},
        {-0.6f * step, -1},  {std::numeric_limits<float>::infinity(), 32767},
        {-std::numeric_limits<float>::infinity(), -32768}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AudioClip::ToSample(c.in), c.out) << c.in;
    // Every step comes back as itself.
    for (int s = -32768; s <= 32767; ++s) {
        const auto v = static_cast<int16_t>(s);
        ASSERT_EQ(AudioClip::ToSample(AudioClip::ToFloat(v)), v) << s;
    }
}

TEST(AudioClip, PeakAndRmsAreInFullScaleTerms) {
    AudioClip clip("c", 2, std::vector<float>{0.5f, -0.5f, 0.5f, -0.5f, 3.0f});
    EXPECT_EQ(clip.frames(), 2u);  // the odd sample of a stereo clip goes
    EXPECT_FLOAT_EQ(clip.Peak(), 0.5f);
    EXPECT_FLOAT_EQ(clip.Rms(), 0.5f);
    EXPECT_EQ(clip.bytes(), 4 * sizeof(int16_t));
    AudioClip loud("l", 1, std::vector<float>{-1.0f, 1.0f});
    EXPECT_FLOAT_EQ(loud.Peak(), 1.0f);
    EXPECT_LE(loud.sample(1), 1.0f);
    EXPECT_EQ(AudioClip("e", 1, std::vector<int16_t>{}).Rms(), 0.0f);
}

TEST(AudioClip, OtherRatesAreResampledAndRounded) {
    // 22050 Hz doubles the frames; halfway frames are the mean of their neighbours.
    AudioClip clip = AudioClip::FromRate("r", 1, 22050, std::vector<float>{0.0f, 0.5f, 1.0f, 2.0f});
    ASSERT_EQ(clip.frames(), 8u);
    EXPECT_EQ(clip.samples()[0], 0);
    EXPECT_EQ(clip.samples()[1], 8192);
    EXPECT_EQ(clip.samples()[2], 16384);
    EXPECT_EQ(clip.samples()[6], 32767);  // 2.0 is past full scale
}
