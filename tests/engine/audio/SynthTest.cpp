/*
 * Renders sounds from JSON descriptions and measures the samples that come out. Most tests pass a
 * description to Render and then check length, pitch by counting zero crossings, or loudness by
 * the peak in a short window. Others render two related descriptions and compare them sample by
 * sample, allowing for rounding to 16 bits. The last tests feed in bad note names and descriptions
 * and look for a message that names the faulty key.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using engine::AudioClip;
using engine::Synth;

namespace {

// One 16-bit step: what rounding each sample may move it by.
constexpr float kSampleStep = 1.0f / AudioClip::kFullScale;

// Must return a clip, so it can't use ASSERT, which needs a void function. After a failed render
// the test is marked as failed and goes on with an empty clip.
AudioClip Render(const std::string& json) {
    std::string error;
    auto clip = Synth::Render(json, "test", error);
    EXPECT_TRUE(clip) << json << "\n" << error;
    return clip ? std::move(*clip) : AudioClip("empty", 1, std::vector<int16_t>{});
}

// Frequency from the rising zero crossings between two times.
double MeasuredFrequency(const AudioClip& clip, double from, double to) {
    // The sample index is read as time, which holds for clips with one channel.
    const auto& s = clip.samples();
    const size_t a = static_cast<size_t>(from * AudioClip::kSampleRate);
    const size_t b = std::min(s.size(), static_cast<size_t>(to * AudioClip::kSampleRate));
    size_t first = 0, last = 0;
    int crossings = 0;
    // Starts one past the window's first sample because each step looks back at the sample before
    // it.
    for (size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    // Fewer than two crossings hold no whole period. Returning here also keeps the division below
    // from having a zero span.
    if (crossings < 2) return 0;
    // N crossings enclose N - 1 periods. Crossings at samples 100, 200 and 300 give 2 * 44100 /
    // 200 = 441 Hz. Measuring from first to last crossing keeps the part periods at the window's
    // edges out of the result.
    return (crossings - 1) * AudioClip::kSampleRate / static_cast<double>(last - first);
}

// The end is cut to the clip's length, and a window without samples gives 0. The start must not be
// negative, since it is converted to an unsigned index.
float PeakBetween(const AudioClip& clip, double from, double to) {
    const size_t n = clip.samples().size();
    float peak = 0;
    for (size_t i = static_cast<size_t>(from * AudioClip::kSampleRate);
         i < std::min(n, static_cast<size_t>(to * AudioClip::kSampleRate)); ++i)
        peak = std::max(peak, std::fabs(clip.sample(i)));
    return peak;
}

}  // namespace

TEST(Synth, EveryKindRendersTheSameSamplesTwice) {
    const std::vector<std::string> descriptions = {
        R"({"type": "tone", "wave": "square", "note": "C5", "duration": 0.2})",
        R"({"type": "tone", "wave": "noise", "duration": 0.2, "lowpass": {"from": 300, "to": 3000}})",
        R"({"type": "chirp", "wave": "saw", "from": "C4", "to": "C6", "duration": 0.2, "vibrato": {"rate": 6}})",
        R"({"type": "pop"})",
        R"({"type": "bounce", "count": 3})",
        R"({"type": "mix", "layers": [{"type": "pop"}, {"at": 0.05, "type": "tone", "duration": 0.1}]})",
        R"({"type": "melody", "tempo": 140, "loop": true, "parts": [
              {"instrument": "flute", "notes": "C5 D5 E5:2"}, {"instrument": "pad", "notes": "C4+E4+G4:4"}]})",
    };
    for (const auto& d : descriptions) {
        // Two separate renders must match to the bit. For noise without a seed this means that the
        // default one is fixed too.
        AudioClip a = Render(d), b = Render(d);
        ASSERT_GT(a.frames(), 0u) << d;
        EXPECT_EQ(a.samples(), b.samples()) << d;
        // Two silent clips would also be equal, so loudness is checked as well.
        EXPECT_GT(a.Rms(), 0.01f) << d << " is silent";
        EXPECT_LE(a.Peak(), 1.0f) << d;
    }
}

TEST(Synth, NoiseFollowsItsSeed) {
    AudioClip a = Render(R"({"type": "tone", "wave": "noise", "duration": 0.05, "seed": 1})");
    AudioClip b = Render(R"({"type": "tone", "wave": "noise", "duration": 0.05, "seed": 2})");
    EXPECT_NE(a.samples(), b.samples());
}

TEST(Synth, LengthsFollowTheDescription) {
    struct Case {
        const char* json;
        double seconds;
    };
    const Case cases[] = {
        {R"({"type": "tone", "duration": 0.25})", 0.25},
        {R"({"type": "chirp", "from": 200, "to": 800, "duration": 0.1})", 0.1},
        {R"({"type": "pop", "duration": 0.08})", 0.08},
        // Hits at 0, 0.2 and 0.2 + 0.1; each rings 0.12 s.
        {R"({"type": "bounce", "count": 3, "gap": 0.2, "damping": 0.5})", 0.42},
        {R"({"type": "mix", "layers": [{"type": "tone", "duration": 0.1},
                                        {"at": 0.3, "type": "tone", "duration": 0.2}]})",
         0.5},
        // Looped: exactly the written beats, 8 beats at 120 per minute.
        {R"({"type": "melody", "tempo": 120, "loop": true,
             "parts": [{"instrument": "bell", "notes": "C5:4 | E5:2 G5:2"}]})",
         4.0},
        {R"({"type": "melody", "tempo": 60, "loop": true, "beats": 3,
             "parts": [{"notes": "C5"}]})",
         3.0},
    };
    for (const auto& c : cases) {
        AudioClip clip = Render(c.json);
        // A length is a whole number of samples, so it may miss the written seconds by a fraction
        // of one; 1.5 samples covers that.
        EXPECT_NEAR(clip.length(), c.seconds, 1.5 / AudioClip::kSampleRate) << c.json;
    }
}

TEST(Synth, AnUnloopedMelodyLastsItsBeatsOrUntilItsLastNoteDiesAway) {
    // The bell is held 0.9 of its beat and rings 0.4 s after it is let go.
    AudioClip ringing =
        Render(R"({"type": "melody", "tempo": 60, "parts": [{"instrument": "bell", "notes": "A4"}]})");
    // At 60 beats per minute a beat is 1 s, so the ringing runs 0.3 s past the end of the only
    // beat and sets the length.
    EXPECT_NEAR(ringing.length(), 0.9 + 0.4, 0.002);
    AudioClip resting =
        Render(R"({"type": "melody", "tempo": 60, "parts": [{"instrument": "bell", "notes": "A4 R:2"}]})");
    // One beat of note and two of rest make 3 s. The bell is gone after 1.3 s, so here the written
    // beats decide.
    EXPECT_NEAR(resting.length(), 3.0, 0.002);
}

TEST(Synth, NotesSoundAtTheirPitch) {
    struct Case {
        const char* json;
        double hz;
    };
    const Case cases[] = {
        {R"({"type": "tone", "note": "A4", "duration": 0.5})", 440.0},
        {R"({"type": "tone", "frequency": 1000, "duration": 0.5})", 1000.0},
        {R"({"type": "tone", "wave": "triangle", "note": "C5", "duration": 0.5})", 523.25},
        {R"({"type": "melody", "parts": [{"notes": "E4:2"}]})", 329.63},
        {R"({"type": "melody", "parts": [{"notes": "A4:2", "transpose": 12}]})", 880.0},
    };
    for (const auto& c : cases) {
        AudioClip clip = Render(c.json);
        // The window leaves out the note's start and end. The 0.5% allowed is far less than a
        // semitone, which is about 6%, so a wrong note can't pass.
        EXPECT_NEAR(MeasuredFrequency(clip, 0.05, 0.45), c.hz, c.hz * 0.005) << c.json;
    }
}

TEST(Synth, ChirpsSweepFromOneFrequencyToTheOther) {
    AudioClip up = Render(R"({"type": "chirp", "from": 300, "to": 1200, "duration": 1, "curve": "linear"})");
    // A linear sweep is at 300 + 900 * t, and the mean over a window is its value in the middle:
    // 0.05 s gives 345, 0.5 s gives 750 and 0.95 s gives 1155.
    EXPECT_NEAR(MeasuredFrequency(up, 0.0, 0.1), 345, 20);
    EXPECT_NEAR(MeasuredFrequency(up, 0.45, 0.55), 750, 20);
    EXPECT_NEAR(MeasuredFrequency(up, 0.9, 1.0), 1155, 25);
    // Exponential: the middle is the geometric mean.
    AudioClip expo = Render(R"({"type": "chirp", "from": 300, "to": 1200, "duration": 1})");
    // The square root of 300 * 1200 is 600, well below the 750 of the linear sweep at the same
    // moment.
    EXPECT_NEAR(MeasuredFrequency(expo, 0.47, 0.53), 600, 20);
}

TEST(Synth, EnvelopeShapesTheLoudness) {
    // 2 kHz, so a window of 2 ms holds whole periods while the envelope barely moves.
    AudioClip clip = Render(R"({"type": "tone", "frequency": 2000, "duration": 1,
        "envelope": {"attack": 0.2, "decay": 0.2, "sustain": 0.5, "release": 0.2}})");
    // Looks 1 ms to each side, which is four periods at 2 kHz, so a crest is caught wherever the
    // wave happens to stand.
    auto level = [&](double t) { return PeakBetween(clip, t - 0.001, t + 0.001); };
    EXPECT_EQ(clip.samples().front(), 0);
    // Samples fall a little short of the sine's crests: 2% of slack.
    EXPECT_NEAR(level(0.1), 0.5, 0.02);    // half way up the attack
    // The window ends at 0.2 s, just where the decay begins.
    EXPECT_NEAR(level(0.199), 1.0, 0.02);  // top of the attack
    EXPECT_NEAR(level(0.3), 0.75, 0.02);   // half way down the decay
    EXPECT_NEAR(level(0.6), 0.5, 0.02);    // sustain
    // The release lies inside the duration, from 0.8 to 1.0 s, and falls from the sustain level:
    // half of 0.5 is 0.25.
    EXPECT_NEAR(level(0.9), 0.25, 0.02);   // half way through the release
    EXPECT_LT(std::fabs(clip.sample(clip.samples().size() - 1)), 0.001f);
}

TEST(Synth, EnvelopeTooLongForTheSoundIsSqueezedIntoIt) {
    AudioClip clip = Render(R"({"type": "tone", "frequency": 2000, "duration": 0.1,
        "envelope": {"attack": 0.5, "release": 0.5}})");
    EXPECT_NEAR(clip.length(), 0.1, 1e-4);
    // Attack and release ask for 1 s in a sound of 0.1 s. Shrunk by the same factor they take 0.05
    // s each and meet in the middle, where full level must still be reached.
    EXPECT_NEAR(PeakBetween(clip, 0.049, 0.051), 1.0, 0.02);
    EXPECT_LT(std::fabs(clip.sample(clip.samples().size() - 1)), 0.01f);
}

TEST(Synth, VolumeAndPeakScaleTheResult) {
    AudioClip loud = Render(R"({"type": "tone", "duration": 0.2})");
    AudioClip soft = Render(R"({"type": "tone", "duration": 0.2, "volume": 0.25})");
    ASSERT_EQ(loud.frames(), soft.frames());
    // Steps of 97 sample the whole clip without checking each value. Both sides are rounded to 16
    // bits, hence one step of slack.
    for (size_t i = 0; i < loud.frames(); i += 97)
        EXPECT_NEAR(soft.sample(i), loud.sample(i) * 0.25f, kSampleStep);
    AudioClip peaked = Render(R"({"type": "melody", "peak": 0.6, "parts": [{"notes": "C4+E4+G4+C5"}]})");
    // The peak is that of the finished sum, so four notes at once still come out at 0.6.
    EXPECT_NEAR(peaked.Peak(), 0.6f, 1e-5);
}

TEST(Synth, LoudChordsAreClampedToFullScale) {
    // Two parts of six notes each sound together, so twelve waves are added up before the result
    // is limited.
    AudioClip clip = Render(R"({"type": "melody", "parts": [
        {"volume": 1, "notes": "C4+E4+G4+C5+E5+G5"}, {"volume": 1, "notes": "C4+E4+G4+C5+E5+G5"}]})");
    EXPECT_LE(clip.Peak(), 1.0f);
}

TEST(Synth, ALoopCarriesTheRingingOfItsLastNoteToTheStart) {
    // Three beats of rest and then the bell: at 60 beats per minute it starts at 3 s and rings
    // until 4.3 s, 0.3 s past the end of the loop.
    const char* notes = R"("parts": [{"instrument": "bell", "notes": "R:3 C5"}])";
    AudioClip open = Render(std::string(R"({"type": "melody", "tempo": 60, )") + notes + "}");
    AudioClip looped = Render(std::string(R"({"type": "melody", "tempo": 60, "loop": true, )") + notes + "}");
    const size_t n = looped.frames();
    ASSERT_EQ(n, 4u * AudioClip::kSampleRate);
    // Also guards the loop below, where the unsigned difference would wrap to a huge number if the
    // open version were not longer.
    ASSERT_GT(open.frames(), n) << "the bell should ring past the last beat";
    // The loop's start should hold its own sound plus the tail from beyond the end. Its own part
    // is a rest, so what is heard there is the bell. Two rounded samples are added, hence two
    // steps of slack.
    for (size_t i = 0; i < open.frames() - n; i += 31)
        EXPECT_NEAR(looped.sample(i), open.sample(i) + open.sample(i + n), 2 * kSampleStep) << i;
    // Seamless: the step from the last sample round to the first is no bigger than a normal step.
    const float seam = std::fabs(looped.sample(0) - looped.sample(n - 1));
    EXPECT_LT(seam, 0.05f);
}

TEST(Synth, ChordsAreTheSumOfTheirNotes) {
    // The same two notes, once joined with "+" in one part and once in parts of their own, must
    // give the same sum and the same length.
    AudioClip chord = Render(R"({"type": "melody", "parts": [{"notes": "C4+G4"}]})");
    AudioClip split = Render(R"({"type": "melody", "parts": [{"notes": "C4"}, {"notes": "G4"}]})");
    ASSERT_EQ(chord.frames(), split.frames());
    for (size_t i = 0; i < chord.frames(); i += 13) EXPECT_NEAR(chord.sample(i), split.sample(i), kSampleStep);
}

TEST(Synth, NoteNames) {
    struct Case {
        const char* name;
        double hz;
    };
    // C#5 and Db5 are one pitch under two names. Octave numbers change at C, so B3 lies just below
    // C4, and the minus in C-1 belongs to the octave.
    const Case good[] = {{"A4", 440.0},    {"A5", 880.0},    {"C4", 261.626}, {"C#5", 554.365},
                         {"Db5", 554.365}, {"Bb3", 233.082}, {"B3", 246.942}, {"C-1", 8.176}};
    for (const auto& c : good) {
        auto f = Synth::NoteFrequency(c.name);
        ASSERT_TRUE(f) << c.name;
        EXPECT_NEAR(*f, c.hz, 0.01) << c.name;
    }
    // Among these are a missing octave, a letter outside A to G, a lower-case letter, text after
    // the note, an octave of two digits and a double sharp. "R" is a rest in a melody but has no
    // frequency.
    for (const char* bad : {"", "A", "H4", "a4", "C#", "A4x", "A10", "R", "C##4", "Cb"})
        EXPECT_FALSE(Synth::NoteFrequency(bad)) << bad;
}

TEST(Synth, BadDescriptionsSayWhatIsWrong) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Nested faults are named by their path, such as layers[0].duration, and notes by their place
    // counted from 1. A misspelled key is refused, not skipped. The "longer than" case asks for
    // 100 beats at 20 per minute, which is 300 s.
    const Case cases[] = {
        {R"({"type": "tone", "duration": )", "invalid JSON"},
        {R"([1, 2])", "expected an object"},
        {R"({"duration": 1})", "type: missing"},
        {R"({"type": "trumpet"})", "unknown type \"trumpet\""},
        {R"({"type": "tone"})", "duration: missing"},
        {R"({"type": "tone", "duration": -1})", "duration: value -1"},
        {R"({"type": "tone", "duration": 1e9})", "duration: value"},
        {R"({"type": "tone", "duration": "long"})", "duration: expected a number"},
        {R"({"type": "tone", "duration": 1, "wave": "wobble"})", "unknown wave \"wobble\""},
        {R"({"type": "tone", "duration": 1, "durration": 2})", "durration: unknown key"},
        {R"({"type": "tone", "duration": 1, "note": "H4"})", "note: unknown note \"H4\""},
        {R"({"type": "tone", "duration": 1, "envelope": {"attack": -1}})", "envelope.attack"},
        {R"({"type": "chirp", "duration": 1, "curve": "wiggly"})", "curve"},
        {R"({"type": "mix", "layers": []})", "layers: expected a list"},
        {R"({"type": "mix", "layers": [{"type": "tone"}]})", "layers[0].duration: missing"},
        {R"({"type": "melody", "parts": []})", "parts: expected a list"},
        {R"({"type": "melody", "parts": [{"notes": 5}]})", "parts[0].notes: expected a string"},
        {R"({"type": "melody", "parts": [{"notes": "C4 H4"}]})",
         "parts[0].notes: unknown note \"H4\" (note 2)"},
        {R"({"type": "melody", "parts": [{"notes": "C4:0"}]})", "bad length in \"C4:0\""},
        {R"({"type": "melody", "parts": [{"notes": "C4:1/0"}]})", "bad length"},
        {R"({"type": "melody", "parts": [{"notes": "C4:x"}]})", "bad length"},
        {R"({"type": "melody", "parts": [{"instrument": "kazoo", "notes": "C4"}]})",
         "unknown instrument \"kazoo\""},
        {R"({"type": "melody", "tempo": 20, "parts": [{"notes": "C4:100"}]})", "longer than"},
        {R"({"type": "melody", "parts": [{"notes": "R:4"}]})", "makes no sound"},
        {R"({"type": "melody", "loop": "yes", "parts": [{"notes": "C4"}]})", "loop: expected true or false"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = Synth::Render(c.json, "bad", error);
        EXPECT_FALSE(clip) << c.json;
        // Prints the description with the message, as the cases have no names of their own.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << "\n  said: " << error;
    }
}

TEST(Synth, DeeplyNestedMixesAreRefused) {
    std::string json = R"({"type": "tone", "duration": 0.01})";
    // Each pass wraps the text so far in one more mix, giving 20 levels around a tone that is
    // valid by itself. The depth is then the one thing left to refuse.
    for (int i = 0; i < 20; ++i) json = R"({"type": "mix", "layers": [)" + json + "]}";
    std::string error;
    EXPECT_FALSE(Synth::Render(json, "deep", error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}
