// Clips no one holds leave the cache once it passes its budget, and come back when asked for;
// clips that sources hold, voices play or starts wait for stay.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "AudioTestUtil.h"
#include "ClipGate.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

using audio_test::TempContent;
using engine::AudioSystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A tenth of a second of mono: 4410 samples.
constexpr size_t kClipBytes = 4410 * sizeof(int16_t);

class ClipBudgetTest : public ::testing::Test {
protected:
    ClipBudgetTest() {
        log.SetEchoToStderr(false);
        log.SetSink([](std::string_view) {});
        for (const char* name : {"A", "B", "C", "D"})
            content.Write(std::string("Sounds/") + name + ".json", R"({"type": "tone", "duration": 0.1})");
        audio.clips().SetBudget(2 * kClipBytes);
    }
    bool Loaded(const char* path) { return audio.clips().IsLoaded(path); }

    TempContent content;
    engine::Log log;
    AudioSystem audio{content.dir(), log};
};

}  // namespace

TEST_F(ClipBudgetTest, UnheldClipsGoLeastRecentlyAskedForFirstAndComeBackWhenAskedFor) {
    for (const char* p : {"Sounds/A", "Sounds/B", "Sounds/C", "Sounds/D"}) ASSERT_TRUE(audio.LoadClip(p));
    audio.LoadClip("Sounds/A");  // asked for again: now the most recent
    EXPECT_EQ(audio.clips().bytes(), 4 * kClipBytes);
    audio.Advance(kFrame);
    EXPECT_EQ(audio.clips().bytes(), 2 * kClipBytes);
    EXPECT_FALSE(Loaded("Sounds/B"));
    EXPECT_FALSE(Loaded("Sounds/C"));
    EXPECT_TRUE(Loaded("Sounds/D"));
    EXPECT_TRUE(Loaded("Sounds/A"));
    EXPECT_EQ(audio.clips().dropped(), 2u);

    // A dropped clip is made again and plays.
    auto voice = audio.PlayOneShot("Sounds/B", 0.5f);
    EXPECT_TRUE(audio.mixer().IsPlaying(voice));
    EXPECT_TRUE(Loaded("Sounds/B"));
    std::vector<float> out(2 * 64);
    audio.Advance(0);  // lets the voice out of its hold
    audio.mixer().Mix(out.data(), 64);
    EXPECT_GT(out[2 * 63] * out[2 * 63] + out[2 * 62] * out[2 * 62], 0.0f);

    // Under the budget nothing goes.
    audio.clips().SetBudget(100 * kClipBytes);
    audio.LoadClip("Sounds/C");
    audio.Advance(kFrame);
    EXPECT_TRUE(Loaded("Sounds/C"));
}

TEST_F(ClipBudgetTest, HeldAndPlayingClipsStay) {
    audio.clips().SetBudget(0);
    auto held = audio.LoadClip("Sounds/A");  // as a sound source keeps its clip
    engine::VoiceSettings loop;
    loop.loop = true;
    auto looping = audio.mixer().Play(audio.LoadClip("Sounds/B"), loop);
    auto once = audio.PlayOneShot("Sounds/C");
    for (int i = 0; i < 3; ++i) audio.Advance(kFrame);
    EXPECT_TRUE(Loaded("Sounds/A"));
    EXPECT_TRUE(Loaded("Sounds/B"));
    EXPECT_TRUE(Loaded("Sounds/C")) << "still playing";
    for (int i = 0; i < 6; ++i) audio.Advance(kFrame);  // the tenth of a second has run out
    EXPECT_FALSE(audio.mixer().IsPlaying(once));
    EXPECT_FALSE(Loaded("Sounds/C"));

    held.reset();
    audio.Advance(kFrame);
    EXPECT_FALSE(Loaded("Sounds/A"));
    audio.mixer().Stop(looping);
    EXPECT_TRUE(Loaded("Sounds/B")) << "the voice keeps it until the frame ends";
    audio.Advance(kFrame);
    EXPECT_FALSE(Loaded("Sounds/B"));
}

TEST_F(ClipBudgetTest, AStartWaitingForItsClipIsNotRobbedOfIt) {
    // Windowed: the clip is made on a worker, held back here until the test lets it go.
    audio.SetWaitForClips(false);
    audio.clips().SetBudget(0);
    testing_support::ClipGate gate(audio.clips());

    EXPECT_FALSE(audio.PlayOneShot("Sounds/A").valid());
    audio.Advance(kFrame);
    gate.Open();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.waitingOneShots() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        audio.Advance(0);
    }
    EXPECT_EQ(audio.waitingOneShots(), 0u);
    EXPECT_EQ(audio.mixer().playingCount(), 1);
}

TEST(ClipBudget, ASourceKeepsItsClipSoPlayingAgainStartsAtOnce) {
    TempContent content;
    content.Write("Sounds/Tap.json", R"({"type": "tone", "duration": 0.05})");
    testing_support::TestWorldOptions options;
    options.contentDir = content.dir();
    options.registerGame = false;
    testing_support::TestWorld w(options);
    w->audio().SetWaitForClips(false);
    w->audio().clips().SetBudget(0);
    auto* source = w->CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = "Sounds/Tap";
    w.Frames(1);
    source->Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (w->audio().mixer().playingCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w.Frames(1);
    }
    ASSERT_EQ(w->audio().mixer().playingCount(), 1);
    w.Frames(10);  // the tap has ended
    EXPECT_EQ(w->audio().mixer().playingCount(), 0);
    EXPECT_TRUE(w->audio().clips().IsLoaded("Sounds/Tap"));
    source->Play();
    w.Frames(1);
    EXPECT_EQ(w->audio().mixer().playingCount(), 1) << "no wait for a clip the scene has played";
    EXPECT_TRUE(w.ErrorLines().empty());
}
