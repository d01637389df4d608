/*
 * Checks how sound files become clips, from raw bytes up to the cache. WAV files are built byte by
 * byte in memory, so each test knows the exact samples, or the exact damage, that it hands to the
 * decoder. The cache tests write files below a temporary resources folder and load them by path
 * without an extension, then look at the clip and at the collected log lines. Failures are
 * expected as a null clip with a reason, which the cache turns into one log line for each clip and
 * place that asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

using audio_test::TempContent;
using engine::AudioClip;
using engine::AudioClipCache;
using engine::WavFile;

namespace {

// Keeps every line, so a test can also prove that nothing was logged. The sink points at this
// object, which therefore has to stay where it was made.
struct ClipLog {
    engine::Log log;
    std::vector<std::string> lines;
    ClipLog() {
        log.SetEchoToStderr(false);
        log.SetSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.rfind("ERROR: ", 0) == 0) out.push_back(l);
        return out;
    }
};

// Low byte first, as WAV files store numbers: 0x4000 becomes the bytes 00 40. The masks drop
// anything above 16 bits.
void Put16(std::string& s, unsigned v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
}
// The low half goes first, so 44100 (0x0000AC44) is written as 44 AC 00 00.
void Put32(std::string& s, unsigned v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

// A WAV file's bytes around the given sample data.
std::string WavBytes(unsigned format, unsigned channels, unsigned rate, unsigned bits,
                     const std::string& data) {
    // The header comes to 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the head
    // of the data chunk. Tests below cut and insert at 36, where the data chunk starts, and damage
    // bytes 0 to 43.
    std::string s = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of fmt, 8 of data head, then the
    // samples.
    Put32(s, static_cast<unsigned>(36 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, format);
    Put16(s, channels);
    Put32(s, rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    Put32(s, rate * channels * bits / 8);
    Put16(s, channels * bits / 8);
    Put16(s, bits);
    s += "data";
    Put32(s, static_cast<unsigned>(data.size()));
    return s + data;
}

}  // namespace

TEST(WavFile, WritesAndReadsBackTheSameSound) {
    TempContent content;
    std::vector<float> samples;
    for (int i = 0; i < 1000; ++i) samples.push_back(std::sin(i * 0.05f) * 0.8f);
    ASSERT_TRUE(WavFile::Write(content.Resource("Sounds/Sine.wav"), AudioClip("sine", 1, samples)));

    ClipLog log;
    AudioClipCache cache(content.dir(), log.log);
    auto clip = cache.Load("Sounds/Sine");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Sounds/Sine");
    ASSERT_EQ(clip->frames(), samples.size());
    // 1/16000 is about two steps of 16-bit sound, which leaves room for rounding. ASSERT stops at
    // the first bad sample instead of reporting a thousand.
    for (size_t i = 0; i < samples.size(); ++i) ASSERT_NEAR(clip->sample(i), samples[i], 1.0 / 16000) << i;
    EXPECT_TRUE(log.Errors().empty());
}

TEST(WavFile, ReadsTheCommonSampleFormats) {
    struct Case {
        const char* what;
        std::string bytes;
        int channels;
        size_t frames;
        float first, second;
    };
    // 8-bit WAV samples are unsigned with silence at 0x80, so 0xC0 is (192 - 128) / 128 = 0.5. The
    // wider integer formats are signed.
    std::string pcm8{static_cast<char>(0x80), static_cast<char>(0xC0)};
    std::string pcm16, pcm24, pcm32, f32, stereo16, slow16;
    Put16(pcm16, 0);
    Put16(pcm16, 0x4000);
    // Two samples of three bytes each. The second is 0x400000, half of the 24-bit full scale of
    // 0x800000.
    pcm24 = std::string{0, 0, 0, 0, 0, 0x40};
    Put32(pcm32, 0);
    Put32(pcm32, 0x40000000u);
    float half = 0.5f, quarter = -0.25f;
    unsigned hb, qb;
    // Copies the float's bits into an integer so that Put32 can write them; a cast would convert
    // the value instead.
    std::memcpy(&hb, &half, 4);
    std::memcpy(&qb, &quarter, 4);
    Put32(f32, hb);
    Put32(f32, qb);
    Put16(stereo16, 0x4000);
    // Read as signed 16-bit, 0xC000 is -16384, or -0.5. With 0.5 before it, this makes one stereo
    // frame whose two channels can be told apart.
    Put16(stereo16, 0xC000);
    // All samples are 0x2000, a quarter of full scale, so blending neighbours while resampling
    // gives 0.25 again and the values can be checked exactly.
    for (int i = 0; i < 100; ++i) Put16(slow16, 0x2000);
    const Case cases[] = {
        {"8-bit", WavBytes(1, 1, 44100, 8, pcm8), 1, 2, 0.0f, 0.5f},
        {"16-bit", WavBytes(1, 1, 44100, 16, pcm16), 1, 2, 0.0f, 0.5f},
        {"24-bit", WavBytes(1, 1, 44100, 24, pcm24), 1, 2, 0.0f, 0.5f},
        {"32-bit", WavBytes(1, 1, 44100, 32, pcm32), 1, 2, 0.0f, 0.5f},
        {"float", WavBytes(3, 1, 44100, 32, f32), 1, 2, 0.5f, -0.25f},
        {"stereo", WavBytes(1, 2, 44100, 16, stereo16), 2, 1, 0.5f, -0.5f},
        // 22050 Hz becomes twice as many frames at the mixer's rate.
        {"22 kHz", WavBytes(1, 1, 22050, 16, slow16), 1, 200, 0.25f, 0.25f},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = WavFile::Decode(c.bytes, c.what, error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->frames(), c.frames) << c.what;
        EXPECT_NEAR(clip->sample(0), c.first, 1e-4) << c.what;
        // Samples are indexed across channels, so in the stereo case index 1 is the right channel
        // of frame 0, not a second frame.
        EXPECT_NEAR(clip->sample(1), c.second, 1e-4) << c.what;
    }
}

TEST(WavFile, SkipsUnknownChunksAndTheirPadding) {
    std::string data;
    Put16(data, 0x4000);
    // The new chunk below takes 12 bytes: 4 of name, 4 of size, 3 of content and 1 of padding. Its
    // string is given an explicit length because it holds zero bytes.
    std::string bytes = WavBytes(1, 1, 44100, 16, data);
    // A 3-byte "LIST" chunk (padded to 4) between fmt and data.
    bytes.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
    std::string error;
    // A reader that stepped over only the 3 bytes named by the size would look for the next chunk
    // one byte early, on the padding, and miss "data".
    auto clip = WavFile::Decode(bytes, "list", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->sample(0), 0.5f, 1e-4);
}

TEST(WavFile, DamagedFilesAreRefusedWithAReason) {
    std::string data(8, '\0');
    const std::string good = WavBytes(1, 1, 44100, 16, data);
    struct Case {
        const char* what;
        std::string bytes;
        const char* mentions;
    };
    // The header still promises 8 bytes of samples while 5 are left.
    std::string truncated = good.substr(0, good.size() - 3);
    // Ends right after the fmt chunk, so the format is valid but no samples follow.
    std::string noData = good.substr(0, 36);
    // A data chunk with nothing before it to say how its bytes are to be read.
    std::string noFormat = "RIFF" + std::string(4, '\0') + "WAVEdata" + std::string(4, '\0');
    const Case cases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"text", "hello, this is not a sound at all", "not a RIFF/WAVE file"},
        {"truncated", truncated, "truncated"},
        {"no data", noData, "no data chunk"},
        {"data first", noFormat, "before the fmt chunk"},
        {"six channels", WavBytes(1, 6, 44100, 16, data), "channel count 6"},
        {"no channels", WavBytes(1, 0, 44100, 16, data), "channel count 0"},
        {"zero rate", WavBytes(1, 1, 0, 16, data), "sample rate 0"},
        {"12-bit", WavBytes(1, 1, 44100, 12, data), "unsupported sample format"},
        {"compressed", WavBytes(2, 1, 44100, 4, data), "unsupported sample format 2"},
        {"short fmt", std::string("RIFF\0\0\0\0WAVEfmt \x04\0\0\0\x01\0\x01\0", 24), "too short"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::Decode(c.bytes, c.what, error)) << c.what;
        // Compares just a part of the message, so the wording around it may change.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << " said: " << error;
    }
}

// Every cut and many single-byte changes of a valid file: refused or read, never a crash or a read
// past the end (the sanitizers watch).
TEST(WavFile, SurvivesEveryTruncationAndByteDamage) {
    std::string data;
    for (int i = 0; i < 32; ++i) Put16(data, static_cast<unsigned>(i * 1000));
    // 48000 Hz stereo, so inputs that survive the damage can also take the path through resampling
    // and two channels.
    const std::string good = WavBytes(1, 2, 48000, 16, data);
    // Runs from nothing at all up to one byte short of the whole 108 bytes. The result is dropped,
    // since returning is all that is asked.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::string error;
        (void)WavFile::Decode(good.substr(0, cut), "cut", error);
    }
    // A fixed start gives the same 2000 damaged files in every run, so a failure can be repeated.
    uint32_t rng = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = good;
        for (int k = 0; k < 3; ++k) {
            // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on.
            rng = rng * 1664525u + 1013904223u;
            // The place comes from bits 8 and up and the new value from the top byte, as the
            // lowest bits of such a generator repeat quickly.
            damaged[(rng >> 8) % 44] = static_cast<char>(rng >> 24);  // the header, where sizes live
        }
        std::string error;
        auto clip = WavFile::Decode(damaged, "damaged", error);
        if (!clip) continue;
        // Damage may turn the format into another valid one, so a clip can come back with quite
        // different samples. They must still lie within full scale.
        ASSERT_LE(clip->Peak(), 1.0f);
    }
}

TEST(AudioClipCache, LoadsEachClipOnce) {
    TempContent content;
    content.Write("Sounds/Beep.json", R"({"type": "tone", "duration": 0.1})");
    ClipLog log;
    AudioClipCache cache(content.dir(), log.log);
    auto first = cache.Load("Sounds/Beep");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->length(), 0.1, 1e-4);
    // Changing the file does not change what is already loaded.
    content.Write("Sounds/Beep.json", R"({"type": "tone", "duration": 0.5})");
    // Compares pointers: the second load has to hand out the very same clip, not an equal one.
    EXPECT_EQ(cache.Load("Sounds/Beep"), first);
    EXPECT_TRUE(cache.IsLoaded("Sounds/Beep"));
    EXPECT_EQ(cache.size(), 1u);
    cache.Clear();
    // Clearing makes the next load read the file again, which now says 0.5 s. The clip held in
    // first stays valid, as it is shared.
    EXPECT_NEAR(cache.Load("Sounds/Beep")->length(), 0.5, 1e-4);
}

TEST(AudioClipCache, PrefetchedClipsLoadAsUsualAndReportProblemsOnLoad) {
    TempContent content;
    content.Write("Sounds/A.json", R"({"type": "tone", "duration": 0.2})");
    content.Write("Sounds/B.json", R"({"type": "tone", "duration": 0.3})");
    content.Write("Sounds/Broken.json", "{ not json");
    ClipLog log;
    {
        AudioClipCache cache(content.dir(), log.log);
        // Two good clips and two that must fail in different ways, one unreadable and one absent.
        for (const char* p : {"Sounds/A", "Sounds/B", "Sounds/Broken", "Sounds/Missing"}) cache.Prefetch(p);
        EXPECT_TRUE(log.lines.empty());  // workers never log
        EXPECT_NEAR(cache.Load("Sounds/A")->length(), 0.2, 1e-4);
        EXPECT_NEAR(cache.Load("Sounds/B")->length(), 0.3, 1e-4);
        EXPECT_FALSE(cache.Load("Sounds/Broken", "a test"));
        EXPECT_FALSE(cache.Load("Sounds/Missing", "a test"));
        // One line for each failed load and none for the two that worked.
        EXPECT_EQ(log.lines.size(), 2u);
        cache.Prefetch("Sounds/A");  // already there: nothing to do
        // Failed clips are not counted among the loaded ones, so four prefetches leave two.
        EXPECT_EQ(cache.size(), 2u);
    }
    // A cache that goes while a prefetch runs waits for it.
    AudioClipCache early(content.dir(), log.log);
    // Locals go in reverse order, so this cache is destroyed before the log and the folder that
    // its background work may still use.
    early.Prefetch("Sounds/A");
}

TEST(AudioClipCache, PrefersRecordingsOverDescriptions) {
    TempContent content;
    content.Write("Sounds/Both.json", R"({"type": "tone", "duration": 0.5})");
    ASSERT_TRUE(
        WavFile::Write(content.Resource("Sounds/Both.wav"), AudioClip("w", 1, std::vector<float>(10, 0.5f))));
    ClipLog log;
    AudioClipCache cache(content.dir(), log.log);
    // The recording has 10 frames, while the description would give 0.5 s, or 22050, so the count
    // tells which file was read.
    EXPECT_EQ(cache.Load("Sounds/Both")->frames(), 10u);
}

TEST(AudioClipCache, AMissingClipIsAnErrorNamingTheFileAndThePlace) {
    TempContent content;
    ClipLog log;
    AudioClipCache cache(content.dir(), log.log);
    EXPECT_EQ(cache.Load("Sounds/Nothing", "AudioSource on \"Menu/Button\""), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    const std::string line = log.Errors()[0];
    EXPECT_NE(line.find("Sounds/Nothing"), std::string::npos) << line;
    EXPECT_NE(line.find("not found"), std::string::npos) << line;
    EXPECT_NE(line.find((content.dir() / "resources" / "Sounds" / "Nothing").string() + ".wav"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("AudioSource on \"Menu/Button\""), std::string::npos) << line;

    // Asking again from the same place stays quiet; another place is told once too.
    EXPECT_EQ(cache.Load("Sounds/Nothing", "AudioSource on \"Menu/Button\""), nullptr);
    // Repeats are judged by clip and place together: the same pair leaves the count at one, and a
    // new place for the same clip raises it to two.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(cache.Load("Sounds/Nothing", "AudioSource on \"Pond\""), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(AudioClipCache, BrokenFilesAreErrorsAndNeverCrash) {
    TempContent content;
    content.Write("Sounds/Garbage.wav", "this is not a wav file");
    content.Write("Sounds/Empty.wav", "");
    // The whole file would be 144 bytes. Cut at 60 it keeps its header, which promises 100 bytes
    // of samples, and only 16 of them.
    content.Write("Sounds/Cut.wav", WavBytes(1, 1, 44100, 16, std::string(100, '\0')).substr(0, 60));
    content.Write("Sounds/Garbage.ogg", std::string(5000, 'x'));
    content.Write("Sounds/Empty.ogg", "");
    content.Write("Sounds/BadJson.json", R"({"type": "tone", "duration": )");
    content.Write("Sounds/Unknown.json", R"({"type": "kazoo"})");
    content.Write("Sounds/Silent.json", R"({"type": "melody", "parts": [{"notes": "R:4"}]})");
    struct Case {
        const char* path;
        const char* file;
        const char* mentions;
    };
    const Case cases[] = {
        {"Sounds/Garbage", "Garbage.wav", "not a RIFF/WAVE file"},
        {"Sounds/Empty", "Empty.wav", "not a RIFF/WAVE file"},
        {"Sounds/Cut", "Cut.wav", "truncated"},
        {"Sounds/BadJson", "BadJson.json", "invalid JSON at line 1"},
        {"Sounds/Unknown", "Unknown.json", "unknown type \"kazoo\""},
        {"Sounds/Silent", "Silent.json", "makes no sound"},
    };
    ClipLog log;
    AudioClipCache cache(content.dir(), log.log);
    for (const auto& c : cases) {
        // Cleared for each case, so the one error counted below belongs to this file.
        log.lines.clear();
        EXPECT_EQ(cache.Load(c.path, "a test"), nullptr) << c.path;
        ASSERT_EQ(log.Errors().size(), 1u) << c.path;
        const std::string line = log.Errors()[0];
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        EXPECT_NE(line.find(c.mentions), std::string::npos) << line;
        EXPECT_NE(line.find("(for a test)"), std::string::npos) << line;
    }
    // The .ogg files are only reached when there is no .wav of the same name.
    std::string error;
    // LoadFile takes a full file name, which gets past the search order that would find the .wav
    // first. It reports through error, not through the log.
    EXPECT_FALSE(AudioClipCache::LoadFile(content.Resource("Sounds/Garbage.ogg"), "g", error));
    EXPECT_NE(error.find("not an Ogg Vorbis stream"), std::string::npos) << error;
    EXPECT_FALSE(AudioClipCache::LoadFile(content.Resource("Sounds/Empty.ogg"), "e", error));
    EXPECT_FALSE(error.empty());
    // Just the result is checked, since error is reused and may hold the text of an earlier call.
    EXPECT_FALSE(AudioClipCache::LoadFile(content.Resource("Sounds/Absent.ogg"), "a", error));
}

TEST(AudioClipCache, PathsMustStayInsideTheResourcesFolder) {
    TempContent content;
    // Lands beside the resources folder as a real, valid description, so the refusals below can't
    // be put down to a missing file.
    content.Write("../Outside.json", R"({"type": "tone", "duration": 0.1})");
    ClipLog log;
    AudioClipCache cache(content.dir(), log.log);
    // Going down one folder and up two leaves the root just as a leading ".." does, so a look at
    // the start of the path would not be enough.
    for (const char* path : {"../Outside", "Sounds/../../Outside", "/etc/passwd", ""}) {
        log.lines.clear();
        EXPECT_EQ(cache.Load(path), nullptr) << path;
        ASSERT_EQ(log.Errors().size(), 1u) << path;
        EXPECT_NE(log.Errors()[0].find("is not a resource path"), std::string::npos) << log.Errors()[0];
    }
}

// Ogg Vorbis needs an encoder to make a fixture; sox writes one when it is installed.
TEST(AudioClipCache, ReadsOggVorbis) {
    if (std::system("command -v sox > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    TempContent content;
    // sox does not make missing folders itself.
    std::filesystem::create_directories(content.Resource("Sounds"));
    const std::string out = content.Resource("Sounds/Hum.ogg").string();
    // The quotes keep a temporary path with spaces in one piece. Rate and channels differ from the
    // other fixtures, so resampling and stereo are covered as well.
    const std::string cmd = "sox -n -r 22050 -c 2 '" + out + "' synth 0.5 sine 440 vol 0.5 > /dev/null 2>&1";
    // sox can be installed without Vorbis support, which is a reason to skip and not to fail.
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "this sox cannot write Ogg Vorbis";
    ClipLog log;
    AudioClipCache cache(content.dir(), log.log);
    auto clip = cache.Load("Sounds/Hum");
    ASSERT_TRUE(clip) << (log.Errors().empty() ? "" : log.Errors()[0]);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 0.5, 0.01);  // resampled to the mixer's rate
    // Vorbis is lossy, so the peak comes back only close to the 0.5 that was written.
    EXPECT_NEAR(clip->Peak(), 0.5, 0.05);
}
