/*
 * Tests AudioSource inside a whole TestWorld, from the component's calls and fields down to the
 * mixer. Each test makes sources, steps the world by frames or seconds, then asks the source, the
 * mixer or the error log what happened. Two clips of half a second serve them: a tone for timing,
 * and a constant level whose volume can be computed by hand. A source first needs a frame to
 * start, and a sound begun by Play reaches the mixer's output at the end of the frame.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "AudioTestUtil.h"
#include "ClipGate.h"
#include "TestWorld.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneManager.h"

using audio_test::TempContent;
using engine::AudioSource;
using engine::Object;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // Half a second of a constant level, so what reaches the mixer can be read off directly.
        engine::WavFile::Write(
            content.Resource("Sounds/Half.wav"),
            engine::AudioClip("half", 1, std::vector<float>(engine::AudioClip::kSampleRate / 2, 0.5f)));
        content.Write("Sounds/Beep.json", R"({"type": "tone", "duration": 0.5})");
        TestWorldOptions options;
        options.contentDir = content.dir();
        options.registerGame = false;
        // The world is built only once the clip files are written, which is why it is an optional
        // and not a plain member.
        world.emplace(options);
        engine::RegisterAudioComponents((*world)->registry());
    }

    // The fields can be set after the component is added, because its start waits for the first
    // frame and reads them then.
    AudioSource* MakeSource(const std::string& clip, bool playOnAwake = false) {
        Object* o = (*world)->CreateObject("Speaker");
        auto* source = o->AddComponent<AudioSource>();
        source->clip = clip;
        source->playOnAwake = playOnAwake;
        return source;
    }

    // The level the mixer makes now (the silent device leaves the mixer to the test).
    float Level() {
        // Two interleaved channels of 1024 frames each.
        std::vector<float> buffer(2 * 1024);
        (*world)->audio().mixer().Mix(buffer.data(), 1024);
        // The first channel of the last frame, at index 2 * 1023 = 2046.
        return buffer[2 * 1023];
    }

    TestWorld& w() { return *world; }

    // Declared before the world, so the folder outlives the world that reads from it.
    TempContent content;
    std::optional<TestWorld> world;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysUntilTheClipHasRunOut) {
    AudioSource* source = MakeSource("Sounds/Beep");
    w().Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // One frame short of the clip's end: 29 of its 30 frames. The next frame must end it and put
    // the time back to 0.
    w().Seconds(0.5f - TestWorld::kFrame);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->time(), 0.5f - TestWorld::kFrame, 0.001f);
    w().Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(w().ErrorLines().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtStart) {
    AudioSource* awake = MakeSource("Sounds/Beep", true);
    // The second source goes through the same frame with the flag off, so it is the flag that
    // starts the sound.
    AudioSource* quiet = MakeSource("Sounds/Beep", false);
    EXPECT_FALSE(awake->IsPlaying()) << "start waits for the first frame";
    w().Frames(1);
    EXPECT_TRUE(awake->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlays) {
    AudioSource* source = MakeSource("Sounds/Beep");
    w().Frames(1);
    source->PlayDelayed(0.3f);
    w().Seconds(0.25f);
    // A start that waits out its delay counts as playing, but its time stays at 0.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    w().Seconds(0.25f);
    // Half a second has passed, of which 0.3 s was delay, leaving 0.2 s of the clip played.
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    // This stops one frame short of 0.3 + 0.5 = 0.8 s, where the clip ends. The two frames after
    // it leave one to spare for rounding.
    w().Seconds(0.3f - TestWorld::kFrame);
    EXPECT_TRUE(source->IsPlaying());
    w().Frames(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchTwoPlaysInHalfTheTime) {
    AudioSource* source = MakeSource("Sounds/Beep");
    // Pitch scales the playing speed, so the half second lasts 0.5 / 2 = 0.25 s.
    source->pitch = 2;
    w().Frames(1);
    source->Play();
    w().Seconds(0.25f - TestWorld::kFrame);
    EXPECT_TRUE(source->IsPlaying());
    w().Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopsUntilStopped) {
    AudioSource* source = MakeSource("Sounds/Beep");
    source->loop = true;
    w().Frames(1);
    source->Play();
    w().Seconds(2.1f);
    EXPECT_TRUE(source->IsPlaying());
    // 2.1 s is four rounds of 0.5 s and 0.1 s of the fifth; the time starts over with each round.
    EXPECT_NEAR(source->time(), 0.1f, 0.02f);
    source->Stop();
    // Stop shows at once, without waiting for a frame, and the frame after it must not bring the
    // sound back.
    EXPECT_FALSE(source->IsPlaying());
    w().Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, TurningTheLoopOffLetsTheClipEnd) {
    AudioSource* source = MakeSource("Sounds/Beep");
    source->loop = true;
    w().Frames(1);
    source->Play();
    w().Seconds(1.2f);
    // At 1.2 s the third round is 0.2 s in. Turning the loop off lets the remaining 0.3 s play out
    // instead of cutting the sound.
    source->loop = false;
    w().Seconds(0.3f + TestWorld::kFrame);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource* source = MakeSource("Sounds/Beep");
    w().Frames(1);
    source->Play();
    w().Seconds(0.4f);
    source->Play();
    EXPECT_LT(source->time(), 0.001f);
    w().Seconds(0.4f);
    // 0.8 s after the first Play the clip would be long over, so still playing means the second
    // Play began it again.
    EXPECT_TRUE(source->IsPlaying());
    // The restart replaces the earlier voice; a count of 2 would mean both were sounding.
    EXPECT_EQ((*world)->audio().mixer().playingCount(), 1);
}

TEST_F(AudioSourceTest, VolumeAndPitchChangesReachThePlayingSoundByTheEndOfTheFrame) {
    AudioSource* source = MakeSource("Sounds/Half");
    w().Frames(1);
    // Music that starts and is turned down in the same frame is never heard loud.
    source->Play();
    source->volume = 0.3f;
    EXPECT_EQ(Level(), 0.0f) << "the sound starts at the end of the frame";
    w().Frames(1);
    // The clip's level times the volume: 0.5 * 0.3 = 0.15, and below 0.5 * 0.6 = 0.3.
    EXPECT_FLOAT_EQ(Level(), 0.15f);

    source->volume = 0.6f;
    w().Frames(1);
    EXPECT_FLOAT_EQ(Level(), 0.3f);

    // The pitch is set after Play on purpose: the change must reach a sound that has already been
    // asked for.
    source->Play();
    source->pitch = 3;
    // 0.5 s at pitch 3: gone after a sixth of a second.
    w().Seconds(0.17f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound) {
    AudioSource* a = MakeSource("Sounds/Beep");
    AudioSource* b = MakeSource("Sounds/Beep");
    AudioSource* c = MakeSource("Sounds/Beep");
    w().Frames(1);
    a->Play();
    b->Play();
    c->Play();
    a->SetEnabled(false);
    b->object().SetActive(false);
    (*world)->Destroy(&c->object());
    w().Frames(1);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    // The destroyed source can't be asked any more, so the mixer's count answers for all three.
    EXPECT_EQ((*world)->audio().mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlay) {
    AudioSource* source = MakeSource("Sounds/Beep");
    w().Frames(1);
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // Enabled again so that the inactive object alone is what keeps the second start quiet. The
    // source does not play on awake, so enabling it starts nothing by itself.
    source->SetEnabled(true);
    source->object().SetActive(false);
    source->PlayDelayed(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ((*world)->audio().mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAgainWhenReEnabled) {
    AudioSource* source = MakeSource("Sounds/Beep", true);
    w().Frames(1);
    // Longer than the clip's 0.5 s, so the first sound has ended by itself.
    w().Seconds(0.6f);
    EXPECT_FALSE(source->IsPlaying());
    // Switching off and on with no frame between is enough, and unlike the first start the sound
    // is playing at once.
    source->object().SetActive(false);
    source->object().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AMissingClipIsOneErrorNamingTheObjectAndNothingPlays) {
    AudioSource* source = MakeSource("Sounds/Nope");
    w().Frames(1);
    // The source's start and five Plays all meet the same missing clip, yet the log may hold only
    // one error.
    for (int i = 0; i < 5; ++i) {
        source->Play();
        w().Frames(1);
    }
    EXPECT_FALSE(source->IsPlaying());
    // An assert and not an expect, because the next line reads the first entry.
    ASSERT_EQ(w().ErrorLines().size(), 1u);
    const std::string line = w().ErrorLines()[0];
    EXPECT_NE(line.find("Sounds/Nope"), std::string::npos) << line;
    EXPECT_NE(line.find("AudioSource on \"Speaker\""), std::string::npos) << line;

    // No clip at all is quiet: nothing to play, nothing to report.
    AudioSource* empty = MakeSource("");
    w().Frames(1);
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_EQ(w().ErrorLines().size(), 1u);
}

TEST_F(AudioSourceTest, ChangingTheClipLoadsTheNewOne) {
    AudioSource* source = MakeSource("Sounds/Beep");
    w().Frames(1);
    // The source has already started with the other clip, so Play must notice that the name has
    // changed.
    source->clip = "Sounds/Half";
    source->Play();
    w().Frames(1);
    EXPECT_FLOAT_EQ(Level(), 0.5f);
    ASSERT_TRUE(source->LoadedClip());
    EXPECT_EQ(source->LoadedClip()->name(), "Sounds/Half");
}

TEST_F(AudioSourceTest, SceneDataSetsTheFieldsAndEventsCanCallIt) {
    // The project file and the scenes folder sit one level above the folder the clips are written
    // to.
    content.Write("../project.json", R"({"scenes": ["Sound"]})");
    content.Write("../scenes/Sound.json", R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "Sounds/Half", "volume": 0.4,
                                          "pitch": 1.5, "loop": true, "playOnAwake": true}]},
        {"name": "Tap", "components": [{"type": "AudioSource", "clip": "Sounds/Beep"}]}]})");
    TestWorldOptions options;
    options.contentDir = content.dir();
    options.registerGame = false;
    // Replaces the fixture's world with one made after the project file was written. Everything
    // tied to the old world is gone, so the components are registered again before the scene is
    // loaded.
    world.emplace(options);
    engine::RegisterAudioComponents((*world)->registry());
    ASSERT_TRUE((*world)->scenes().LoadScene("Sound"))
        << (w().ErrorLines().empty() ? "" : w().ErrorLines()[0]);
    w().Frames(1);
    auto* music = (*world)->Find("Music")->GetComponent<AudioSource>();
    auto* tap = (*world)->Find("Tap")->GetComponent<AudioSource>();
    ASSERT_TRUE(music && tap);
    EXPECT_EQ(music->clip, "Sounds/Half");
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_FLOAT_EQ(music->pitch, 1.5f);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(tap->IsPlaying());
    // The scene's volume has reached the mixer: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(Level(), 0.2f);
    // One round at pitch 1.5 takes a third of a second, so playing after 2 s shows that the loop
    // field was applied too.
    w().Seconds(2);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(w().ErrorLines().empty()) << w().ErrorLines()[0];

    const auto* type = (*world)->registry().Find("AudioSource");
    ASSERT_TRUE(type);
    // Events reach these methods by name, so a renamed or unregistered one would fail here.
    for (const char* method : {"Play", "PlayDelayed", "Stop"})
        EXPECT_TRUE(type->FindMethod(method)) << method;
}

TEST_F(AudioSourceTest, WithoutWaitingForClipsASoundStartsOnceItsClipIsMade) {
    // The clip's reading is held back until the test lets it go (and surely by the test's end).
    testing_support::ClipGate gate(w()->audio().clips());
    // Set before the first frame, as that is when the source asks for its clip.
    w()->audio().SetWaitForClips(false);

    AudioSource* source = MakeSource("Sounds/Beep");
    w().Frames(1);  // start asks for the clip and does not wait
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "a start waiting for its clip counts as playing";
    w().Frames(3);
    EXPECT_EQ(w()->audio().mixer().playingCount(), 0);
    // Waiting uses up none of the clip, so the time is still 0 after three frames.
    EXPECT_EQ(source->time(), 0.0f);

    gate.Open();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The clip is made on a worker in real time, so the test polls: a short sleep, then a frame in
    // which the waiting start can go ahead. The deadline turns a clip that never comes into a
    // failure instead of a hang.
    while (w()->audio().mixer().playingCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w().Frames(1);
    }
    ASSERT_EQ(w()->audio().mixer().playingCount(), 1);
    EXPECT_TRUE(source->IsPlaying());
    // Stopping while waiting keeps it quiet.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(w().ErrorLines().empty());
}
