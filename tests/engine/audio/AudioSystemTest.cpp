/*
 * Drives the audio system one frame at a time and checks what plays, what ends and what is logged,
 * without needing a sound card. The first tests move a mixer through the silent device, where time
 * passes only as Advance is told. The next go through the whole system, from a description file in
 * a temporary folder to a voice in the mixer, with and without waiting for the clip. The last ones
 * choose an SDL driver by environment variable, which must be set before the device is opened.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <optional>
#include <string>

#include "AudioTestUtil.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

using audio_test::ConstantClip;
using audio_test::TempContent;
using engine::AudioSystem;
using engine::Mixer;
using engine::VoiceSettings;

namespace {

// Keeps the lines that begin with "ERROR: "; rfind with position 0 is a prefix test. The sink
// holds a pointer to this object, so it must not be copied or moved.
struct ErrorLog {
    engine::Log log;
    std::vector<std::string> errors;
    ErrorLog() {
        log.SetEchoToStderr(false);
        log.SetSink([this](std::string_view l) {
            if (l.rfind("ERROR: ", 0) == 0) errors.emplace_back(l);
        });
    }
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before setenv runs, since getenv's pointer may not survive the
    // change. The name is kept as a bare pointer and must outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    // An empty optional means the variable was not set at all, which differs from set to an empty
    // text.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

constexpr float kDeviceFrame = 1.0f / 60.0f;

}  // namespace

TEST(SilentAudioDevice, SoundsEndWhenTheirLengthHasRunOut) {
    struct Case {
        float seconds, pitch;
        int framesToEnd;  // of 1/60 s
    };
    // Frames are length / pitch * 60: 1 s at pitch 2 takes 30, 0.5 s at pitch 0.5 takes 60. A
    // sound of 0.01 s is shorter than one frame and ends in the first.
    for (const Case& c : {Case{1.0f, 1, 60}, Case{1.0f, 2, 30}, Case{0.5f, 0.5f, 60}, Case{0.01f, 1, 1}}) {
        Mixer mixer;
        engine::SilentAudioDevice device(mixer);
        VoiceSettings s;
        s.pitch = c.pitch;
        auto voice = mixer.Play(ConstantClip(static_cast<size_t>(c.seconds * Mixer::kSampleRate), 0.5f), s);
        // Stops one frame short, so the end is pinned from both sides. With framesToEnd 1 the loop
        // does not run and the voice is checked before any time has passed.
        for (int i = 0; i < c.framesToEnd - 1; ++i) device.Advance(kDeviceFrame);
        EXPECT_TRUE(mixer.IsPlaying(voice)) << c.seconds << " s at pitch " << c.pitch;
        device.Advance(kDeviceFrame);
        EXPECT_FALSE(mixer.IsPlaying(voice)) << c.seconds << " s at pitch " << c.pitch;
    }
}

TEST(SilentAudioDevice, ManySmallStepsAddUpExactly) {
    Mixer mixer;
    engine::SilentAudioDevice device(mixer);
    auto voice = mixer.Play(ConstantClip(10 * Mixer::kSampleRate, 0.5f));
    // 600 frames of 1/60 s: ten seconds to the sample, with no drift from the float steps.
    for (int i = 0; i < 599; ++i) device.Advance(kDeviceFrame);
    EXPECT_NEAR(mixer.Time(voice), 599.0 / 60, 1.0 / Mixer::kSampleRate);
    device.Advance(kDeviceFrame);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    device.Advance(0);
    device.Advance(-1);  // ignored
}

TEST(AudioSystem, AdvancesSoundsAndLetsGoOfFinishedClips) {
    TempContent content;
    content.Write("Sounds/Beep.json", R"({"type": "tone", "duration": 0.1})");
    ErrorLog log;
    AudioSystem audio(content.dir(), log.log);
    EXPECT_STREQ(audio.device().name(), "silent");
    auto voice = audio.PlayOneShot("Sounds/Beep", 0.5f);
    EXPECT_TRUE(audio.mixer().IsPlaying(voice));
    // A weak pointer does not keep the clip alive. Once the cache is cleared below, the playing
    // voice is what still needs it, so expiry shows that the mixer let go too.
    std::weak_ptr<const engine::AudioClip> watch = audio.LoadClip("Sounds/Beep");
    audio.clips().Clear();
    for (int i = 0; i < 6; ++i) audio.Advance(kDeviceFrame);
    EXPECT_FALSE(audio.mixer().IsPlaying(voice));
    EXPECT_TRUE(watch.expired());

    EXPECT_FALSE(audio.PlayOneShot("Sounds/Missing").valid());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Sounds/Missing"), std::string::npos);
}

TEST(AudioSystem, WithoutWaitingForClipsAOneShotStartsOnceItsClipIsMade) {
    TempContent content;
    content.Write("Sounds/Beep.json", R"({"type": "tone", "duration": 0.5})");
    ErrorLog log;
    AudioSystem audio(content.dir(), log.log);
    audio.SetWaitForClips(false);
    // The clip's making is held back until the test lets it go (and surely by the test's end).
    std::promise<void> release;
    // The hook is stored as a copyable function, so it needs a shared future; a plain one can't be
    // copied.
    std::shared_future<void> gate = release.get_future().share();
    bool released = false;
    auto letGo = [&] {
        // A second set_value on the same promise would throw, and letGo runs both in the test and
        // at its end.
        if (!released) release.set_value();
        released = true;
    };
    // Declared after audio and so destroyed before it: the gate opens before the audio system
    // goes, which could otherwise wait for a clip still held in the hook.
    struct AtEnd {
        std::function<void()> fn;
        ~AtEnd() { fn(); }
    } atEnd{letGo};
    audio.clips().SetPrefetchHook([gate](const std::string&) { gate.wait(); });

    EXPECT_FALSE(audio.PlayOneShot("Sounds/Beep", 0.5f).valid()) << "returns at once";
    for (int i = 0; i < 3; ++i) audio.Advance(kDeviceFrame);
    EXPECT_EQ(audio.mixer().playingCount(), 0);
    EXPECT_EQ(audio.waitingOneShots(), 1u);

    letGo();
    auto advanceUntilStarted = [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (audio.waitingOneShots() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A step of zero lets the queue move on without using up any of the 0.5 s clip. The
            // deadline turns a clip that never arrives into a failed check, not a hang.
            audio.Advance(0);
        }
    };
    advanceUntilStarted();
    EXPECT_EQ(audio.mixer().playingCount(), 1);
    // Once made, the next one starts in its frame; a missing clip still says so and plays nothing.
    EXPECT_TRUE(audio.PlayOneShot("Sounds/Beep").valid());
    EXPECT_FALSE(audio.PlayOneShot("Sounds/Missing").valid());
    advanceUntilStarted();
    EXPECT_EQ(audio.waitingOneShots(), 0u);
    // Every step since the first voice started was zero long, so it is still at its beginning and
    // counts beside the second.
    EXPECT_EQ(audio.mixer().playingCount(), 2);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Sounds/Missing"), std::string::npos);
}

TEST(SdlAudioDevice, FallsBackToSilenceWhenNoSoundCardOpens) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    ErrorLog log;
    std::vector<std::string> lines;
    // Replaces the sink that ErrorLog set, so plain lines are collected here as well as errors.
    log.log.SetSink([&](std::string_view l) { lines.emplace_back(l); });
    AudioSystem audio(std::filesystem::path(), log.log);
    EXPECT_FALSE(audio.OpenSdlDevice());
    EXPECT_STREQ(audio.device().name(), "silent");
    // No sound card is a normal machine: one plain line, not an error.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Sound is off", 0), 0u) << lines[0];
    // And sound still keeps time.
    auto voice = audio.mixer().Play(ConstantClip(441, 0.5f));
    // 441 samples at 44100 Hz are 0.01 s, so one step of 0.02 s runs past the end.
    audio.Advance(0.02f);
    EXPECT_FALSE(audio.mixer().IsPlaying(voice));
}

TEST(SdlAudioDevice, AlsaLooksForCardsWithoutPrintingItsOwnLines) {
    // On a machine with no sound card ALSA itself printed a page of "ALSA lib ..." lines.
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    ErrorLog log;
    AudioSystem audio(std::filesystem::path(), log.log);
    testing::internal::CaptureStderr();
    // The result is left alone, because a machine with a card and one without are both fine here.
    audio.OpenSdlDevice();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

TEST(SdlAudioDevice, OpensAndClosesWithTheDummyDriver) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ErrorLog log;
    {
        AudioSystem audio(std::filesystem::path(), log.log);
        if (!audio.OpenSdlDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
        EXPECT_STREQ(audio.device().name(), "sdl");
        audio.mixer().Play(ConstantClip(44100, 0.5f));
        audio.Advance(kDeviceFrame);
        // Back to silent and open again: the old device's thread stops first.
        audio.UseDevice(nullptr);
        EXPECT_STREQ(audio.device().name(), "silent");
        EXPECT_TRUE(audio.OpenSdlDevice());
    }  // closing with a sound still playing
    // Checked after the inner block, so errors logged while the audio system shuts down count too.
    EXPECT_TRUE(log.errors.empty());
}
