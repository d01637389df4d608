/*
 * Mixes short clips with known samples and compares the output frame by frame with values worked
 * out by hand. Mix writes interleaved left and right samples and moves the clock on, while Skip
 * moves the clock without any output, so each call carries on where the last one stopped. Many
 * tests go to one frame before an expected end and then one frame further, to catch errors of a
 * single frame. Volumes are mostly kept low enough that the soft clipping leaves the numbers
 * alone. The last tests cover which thread gives up a clip's memory, and mixing on one thread
 * while another changes the voices.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "AudioTestUtil.h"

using audio_test::ConstantClip;
using audio_test::RampClip;
using engine::Mixer;
using engine::VoiceHandle;
using engine::VoiceSettings;

namespace {

// Clips hold 16-bit samples: a sample may be half a step off the float it was made from.
constexpr float kStep = 1.0f / engine::AudioClip::kFullScale;

// Mixes frames and returns the left channel.
std::vector<float> MixLeft(Mixer& mixer, size_t frames) {
    // Two floats for each frame, left then right. Reading on with another call gives the following
    // frames, not the same ones.
    std::vector<float> buffer(frames * 2);
    mixer.Mix(buffer.data(), frames);
    std::vector<float> left(frames);
    for (size_t i = 0; i < frames; ++i) left[i] = buffer[2 * i];
    return left;
}

// The delay is in seconds, not frames.
VoiceSettings With(float volume, float pitch = 1, bool loop = false, float delay = 0) {
    VoiceSettings s;
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    s.delay = delay;
    return s;
}

}  // namespace

TEST(Mixer, MonoClipsPlayOnBothChannelsAtTheirVolume) {
    Mixer mixer;
    // Frame i should come out as 0.5 * i / 100, for example 0.2 at frame 40. On a ramp, a shift by
    // one frame shows up as a wrong value.
    auto voice = mixer.Play(RampClip(100), With(0.5f));
    ASSERT_TRUE(voice.valid());
    std::vector<float> buffer(2 * 50);
    mixer.Mix(buffer.data(), 50);
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_NEAR(buffer[2 * i], 0.5f * static_cast<float>(i) / 100, kStep) << i;
        EXPECT_EQ(buffer[2 * i], buffer[2 * i + 1]) << i;
    }
}

TEST(Mixer, StereoClipsKeepTheirChannels) {
    Mixer mixer;
    auto clip =
        std::make_shared<const engine::AudioClip>("lr", 2, std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f});
    mixer.Play(clip);
    // One frame more than the clip has, to see what follows its end.
    std::vector<float> buffer(2 * 3);
    mixer.Mix(buffer.data(), 3);
    EXPECT_NEAR(buffer[0], 0.1f, kStep);
    EXPECT_NEAR(buffer[1], -0.2f, kStep);
    EXPECT_NEAR(buffer[2], 0.3f, kStep);
    EXPECT_NEAR(buffer[3], -0.4f, kStep);
    EXPECT_EQ(buffer[4], 0.0f);  // the clip has ended

    // At another pitch each channel is interpolated on its own.
    std::vector<float> ramps;
    // Left rises and right falls at half the rate, so mixing up the two sides would show in both
    // sign and size.
    for (int i = 0; i < 200; ++i) ramps.insert(ramps.end(), {i / 200.0f, -i / 400.0f});
    Mixer slow;
    slow.Play(std::make_shared<const engine::AudioClip>("ramps", 2, ramps), With(0.5f, 0.5f));
    std::vector<float> out(2 * 300);
    slow.Mix(out.data(), 300);
    // Odd frames fall between two source frames at pitch 0.5. Frame 101 reads position 50.5: 0.5 *
    // 50.5 / 200 = 0.12625 on the left and half of that, negative, on the right.
    for (size_t i : {1u, 101u, 299u}) {
        EXPECT_NEAR(out[2 * i], 0.5f * (i / 2.0f) / 200, kStep) << i;
        EXPECT_NEAR(out[2 * i + 1], -0.5f * (i / 2.0f) / 400, kStep) << i;
    }
}

TEST(Mixer, VoicesAddUpAndLoudSumsBendSoftlyBelowFullScale) {
    Mixer mixer;
    mixer.Play(ConstantClip(1000, 0.2f));
    mixer.Play(ConstantClip(1000, 0.3f));
    // 0.2 + 0.3 is below the point where the bending starts, so the sum must come out unchanged.
    EXPECT_NEAR(MixLeft(mixer, 10)[5], 0.5f, 1e-6);

    // 0.6 + 0.6 = 1.2 is over full scale and has to be bent to just below 1.
    Mixer loud;
    loud.Play(ConstantClip(1000, 0.6f));
    loud.Play(ConstantClip(1000, 0.6f));
    float out = MixLeft(loud, 10)[5];
    EXPECT_LT(out, 1.0f);
    EXPECT_GT(out, 0.95f);

    // Now the voices add up to 1.2 + 8 * 0.9 = 8.4. The 16-bit output must stay near the top
    // without wrapping round to negative values.
    for (int i = 0; i < 8; ++i) loud.Play(ConstantClip(1000, 0.9f));
    std::vector<int16_t> pcm(2 * 10);
    loud.Mix(pcm.data(), 10);
    EXPECT_GT(pcm[0], 31000);
    EXPECT_LE(pcm[0], 32767);
}

TEST(Mixer, SoftClipIsLinearThenSmoothAndBounded) {
    // Up to 0.8 the input is handed back untouched, so comparing floats for equality is right
    // here.
    for (float x : {0.0f, 0.3f, -0.5f, 0.8f, -0.8f}) EXPECT_EQ(Mixer::SoftClip(x), x);
    float previous = Mixer::SoftClip(0.8f);
    // Steps of 5 percent reach 20 in some sixty rounds. From 0.81 to 0.8505 the input grows by
    // 0.0405, and the output may grow by no more than 0.0425, the limit checked below.
    for (float x = 0.81f; x < 20; x *= 1.05f) {
        const float y = Mixer::SoftClip(x);
        EXPECT_GE(y, previous) << x;                      // never folds back
        EXPECT_LT(y - previous, x * 0.05f + 1e-6f) << x;  // no jump: slope at most 1
        EXPECT_LE(y, 1.0f) << x;
        EXPECT_EQ(Mixer::SoftClip(-x), -y) << x;
        previous = y;
    }
}

TEST(Mixer, Int16OutputMatchesTheFloatMix) {
    // Two mixers with the same sound, because a second Mix on one mixer would give the next 300
    // frames and not the same ones.
    Mixer a, b;
    a.Play(RampClip(300), With(0.7f));
    b.Play(RampClip(300), With(0.7f));
    std::vector<float> f(2 * 300);
    std::vector<int16_t> s(2 * 300);
    a.Mix(f.data(), 300);
    b.Mix(s.data(), 300);
    for (size_t i = 0; i < f.size(); ++i)
        EXPECT_EQ(s[i], static_cast<int16_t>(std::lround(f[i] * 32767))) << i;
}

TEST(Mixer, PitchResamplesTheClip) {
    // Pitch 2 reads every other sample and ends in half the time.
    // (Half volume keeps every sample below the soft clipping.)
    Mixer fast;
    // 1000 frames at pitch 2 last 500 frames of output, and output frame i reads source frame 2 *
    // i. After 499 the sound must still be going.
    auto voice = fast.Play(RampClip(1000), With(0.5f, 2));
    auto out = MixLeft(fast, 499);
    for (size_t i = 0; i < out.size(); i += 37) EXPECT_NEAR(out[i], 0.5f * 2.0f * i / 1000, kStep) << i;
    EXPECT_TRUE(fast.IsPlaying(voice));
    MixLeft(fast, 1);
    EXPECT_FALSE(fast.IsPlaying(voice));

    // Pitch 0.5 fills the gaps by interpolation and takes twice as long.
    Mixer slow;
    // Lasts 2000 frames. Output frame 801 falls at source position 400.5, halfway between two
    // samples.
    voice = slow.Play(RampClip(1000), With(0.5f, 0.5f));
    out = MixLeft(slow, 1999);
    EXPECT_NEAR(out[1], 0.5f * 0.5f / 1000, kStep);
    EXPECT_NEAR(out[801], 0.5f * 400.5f / 1000, kStep);
    EXPECT_TRUE(slow.IsPlaying(voice));
    MixLeft(slow, 1);
    EXPECT_FALSE(slow.IsPlaying(voice));
}

TEST(Mixer, PitchIsKeptBetweenHalfAndThree) {
    struct Case {
        float asked;
        size_t framesToEnd;
    };
    // Pitch 10 is cut to 3: 1000 / 3 = 333.3, so the sound ends in frame 334. Pitch 0.1 is raised
    // to 0.5 and takes 2000 frames. NaN passes through an ordinary range check, so it has a case
    // of its own: it counts as pitch 1.
    for (const Case& c : {Case{10, 334}, Case{0.1f, 2000}, Case{NAN, 1000}}) {
        Mixer mixer;
        auto voice = mixer.Play(RampClip(1000), With(1, c.asked));
        mixer.Skip(c.framesToEnd - 1);
        EXPECT_TRUE(mixer.IsPlaying(voice)) << c.asked;
        mixer.Skip(1);
        EXPECT_FALSE(mixer.IsPlaying(voice)) << c.asked;
    }
}

TEST(Mixer, LoopsWrapAroundAndKeepPlaying) {
    Mixer mixer;
    auto voice = mixer.Play(RampClip(100), With(0.5f, 1, true));
    // Three whole passes of 100 frames and half of a fourth.
    auto out = MixLeft(mixer, 350);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], 0.5f * (i % 100) / 100.0f, kStep) << i;
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Time gives the place within the current pass, 50 frames, not the 350 heard so far.
    EXPECT_NEAR(mixer.Time(voice), 50.0 / Mixer::kSampleRate, 1e-9);

    // Turning the loop off lets it run to the end of the current pass.
    mixer.SetLoop(voice, false);
    MixLeft(mixer, 49);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    MixLeft(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, ADelayedStartWaitsInSilenceAndCountsAsPlaying) {
    Mixer mixer;
    const float delay = 441.0f / Mixer::kSampleRate;
    auto voice = mixer.Play(ConstantClip(100, 0.5f), With(1, 1, false, delay));
    auto out = MixLeft(mixer, 600);
    // Exact comparison on purpose: the wait must be truly silent, and the sound must start at full
    // volume on frame 441 without a glide.
    for (size_t i = 0; i < 441; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    for (size_t i = 441; i < 541; ++i) ASSERT_EQ(out[i], 0.5f) << i;
    EXPECT_EQ(out[541], 0.0f);

    // Absurd delays are kept to something the clock can count.
    for (float odd : {-1.0f, NAN, INFINITY, 1e30f}) {
        auto v = mixer.Play(ConstantClip(10, 0.5f), With(1, 1, false, odd));
        EXPECT_TRUE(mixer.IsPlaying(v)) << odd;
        mixer.Stop(v);
    }

    // Playing during the wait, with the clock still at the clip's start.
    Mixer waiting;
    voice = waiting.Play(ConstantClip(100, 0.5f), With(1, 1, false, delay));
    // One frame short of the 441 of the delay. 100 more reach frame 540, the last one before the
    // end at 441 + 100 = 541.
    waiting.Skip(440);
    EXPECT_TRUE(waiting.IsPlaying(voice));
    EXPECT_EQ(waiting.Time(voice), 0.0);
    waiting.Skip(100);
    EXPECT_TRUE(waiting.IsPlaying(voice));
    waiting.Skip(1);
    EXPECT_FALSE(waiting.IsPlaying(voice));
}

TEST(Mixer, StopEndsAtOnceAndFadesOutWithoutAClick) {
    Mixer mixer;
    auto voice = mixer.Play(ConstantClip(100000, 0.5f));
    // Lets the voice be heard first, because a stop before the first mix gives no fade at all.
    MixLeft(mixer, 256);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    // A voice that is fading out no longer counts, though the next buffer still contains it.
    EXPECT_EQ(mixer.playingCount(), 0);
    auto fade = MixLeft(mixer, 256);
    EXPECT_NEAR(fade.front(), 0.5f, 0.01f);
    // The fade may hold its level or fall, but never rise; 256 frames take it from 0.5 to nearly
    // nothing, and the buffer after it is exactly silent.
    for (size_t i = 1; i < fade.size(); ++i) ASSERT_LE(fade[i], fade[i - 1]) << i;
    EXPECT_LT(fade.back(), 0.01f);
    for (float s : MixLeft(mixer, 64)) ASSERT_EQ(s, 0.0f);

    // A sound stopped before it was ever heard makes no sound at all.
    voice = mixer.Play(ConstantClip(1000, 0.5f));
    mixer.Stop(voice);
    for (float s : MixLeft(mixer, 64)) ASSERT_EQ(s, 0.0f);
}

TEST(Mixer, VolumeChangesGlideOverOneBuffer) {
    Mixer mixer;
    auto voice = mixer.Play(ConstantClip(100000, 0.8f));
    // Settles the voice at its first volume, so that the change below has something to glide from.
    MixLeft(mixer, 100);
    mixer.SetVolume(voice, 0.25f);
    auto glide = MixLeft(mixer, 100);
    EXPECT_NEAR(glide.front(), 0.8f, 0.01f);
    // Halfway through the buffer the volume is halfway from 1 to 0.25, that is 0.625, and 0.8 *
    // 0.625 = 0.5.
    EXPECT_NEAR(glide[50], 0.8f * (1 - 0.75f * 0.5f), 0.01f);
    for (float s : MixLeft(mixer, 20)) EXPECT_NEAR(s, 0.2f, kStep);

    mixer.SetVolume(voice, 7);  // kept to 0..1
    // This buffer takes up the glide, so that the next line reads the settled volume. The master
    // volume below is read in the same way.
    MixLeft(mixer, 100);
    EXPECT_NEAR(MixLeft(mixer, 1)[0], 0.8f, kStep);

    mixer.SetMasterVolume(0.5f);
    MixLeft(mixer, 100);
    EXPECT_NEAR(MixLeft(mixer, 1)[0], 0.4f, kStep);
}

TEST(Mixer, HeldVoicesWaitForTheirStart) {
    Mixer mixer;
    VoiceSettings s = With(1);
    // A held voice counts as playing but makes no sound, and its clock stands still until
    // StartHeld.
    s.held = true;
    auto voice = mixer.Play(ConstantClip(1000, 0.5f), s);
    mixer.SetVolume(voice, 0.5f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    for (float x : MixLeft(mixer, 64)) ASSERT_EQ(x, 0.0f);
    mixer.Skip(500);
    EXPECT_EQ(mixer.Time(voice), 0.0);
    mixer.StartHeld();
    auto out = MixLeft(mixer, 1000);
    EXPECT_FLOAT_EQ(out.front(), 0.25f);  // at the volume it was given while held, without a glide
    EXPECT_FLOAT_EQ(out.back(), 0.25f);
    // The 1000 frames just mixed are the whole clip, so none of it was used up by the Skip while
    // it was held.
    EXPECT_FALSE(mixer.IsPlaying(voice));

    // Stopped while held: never heard.
    voice = mixer.Play(ConstantClip(1000, 0.5f), s);
    mixer.Stop(voice);
    mixer.StartHeld();
    for (float x : MixLeft(mixer, 64)) ASSERT_EQ(x, 0.0f);
}

TEST(Mixer, NothingPlaysForANullOrEmptyClip) {
    Mixer mixer;
    EXPECT_FALSE(mixer.Play(nullptr).valid());
    EXPECT_FALSE(mixer.Play(ConstantClip(0, 1)).valid());
    // A handle made by default belongs to no voice. Calls with it must do nothing, so callers need
    // not check the result of Play first.
    VoiceHandle none;
    EXPECT_FALSE(mixer.IsPlaying(none));
    mixer.Stop(none);
    mixer.SetVolume(none, 1);
    EXPECT_EQ(mixer.Time(none), 0.0);
    EXPECT_EQ(mixer.playingCount(), 0);
}

TEST(Mixer, AnOldHandleDoesNotReachTheSoundThatReusedItsSlot) {
    Mixer mixer;
    auto first = mixer.Play(ConstantClip(10, 0.1f));
    mixer.Skip(10);
    // The voice has ended, but its slot is only cleared for use again here.
    mixer.Collect();
    auto second = mixer.Play(ConstantClip(1000, 0.1f));
    // The test means nothing unless both sounds share a slot. It follows that a handle needs more
    // than the slot to tell them apart.
    ASSERT_EQ(first.slot, second.slot);
    mixer.Stop(first);
    mixer.SetVolume(first, 0);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_NEAR(MixLeft(mixer, 1)[0], 0.1f, kStep);
}

TEST(Mixer, WhenEveryVoiceIsBusyTheOldestOneShotMakesRoom) {
    Mixer mixer;
    std::vector<VoiceHandle> voices;
    // The loop is the oldest voice of all, so it would go first if age alone decided. The clips
    // are very quiet to keep the sum of all voices small.
    auto music = mixer.Play(ConstantClip(100000, 0.01f), With(1, 1, true));
    // Starts at 1 because the music already has one voice.
    for (int i = 1; i < Mixer::kMaxVoices; ++i) voices.push_back(mixer.Play(ConstantClip(100000, 0.01f)));
    EXPECT_EQ(mixer.playingCount(), Mixer::kMaxVoices);
    auto extra = mixer.Play(ConstantClip(100000, 0.01f));
    ASSERT_TRUE(extra.valid());
    EXPECT_TRUE(mixer.IsPlaying(extra));
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(voices.front()));
    // Only one voice gives way for one new sound: the next oldest plays on.
    EXPECT_TRUE(mixer.IsPlaying(voices[1]));

    // Only loops left: the new sound gives way.
    Mixer loops;
    for (int i = 0; i < Mixer::kMaxVoices; ++i) loops.Play(ConstantClip(100, 0.01f), With(1, 1, true));
    EXPECT_FALSE(loops.Play(ConstantClip(100, 0.01f)).valid());
}

TEST(Mixer, TimeCanBeReadAndSet) {
    Mixer mixer;
    auto voice = mixer.Play(RampClip(44100));
    mixer.Skip(4410);
    EXPECT_NEAR(mixer.Time(voice), 0.1, 1e-9);
    mixer.SetTime(voice, 0.5);
    // 0.5 s is frame 22050 of 44100, where the ramp has the value 0.5.
    EXPECT_NEAR(MixLeft(mixer, 1)[0], 0.5f, 1e-4);
    mixer.SetTime(voice, 5);  // past the end: the clip ends
    // The end is checked after the clock has moved by one frame, not right after SetTime.
    mixer.Skip(1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, FinishedVoicesLetGoOfTheirClipOnCollect) {
    Mixer mixer;
    auto clip = ConstantClip(10, 0.1f);
    std::weak_ptr<const engine::AudioClip> watch = clip;
    // Moved in, so that the mixer holds the only reference left and watch shows when it lets go.
    mixer.Play(std::move(clip));
    mixer.Skip(20);
    EXPECT_FALSE(watch.expired()) << "the audio thread must not free memory";
    // Collect belongs to the main thread: it frees what the audio thread only marked as finished.
    mixer.Collect();
    EXPECT_TRUE(watch.expired());
}

// The callback thread mixes while the main thread starts, changes and stops sounds and drops
// its own references to their clips. Run under the sanitizers this catches a clip freed while
// it is being read.
TEST(Mixer, TheAudioThreadAndTheMainThreadCanWorkAtOnce) {
    Mixer mixer;
    std::atomic<bool> done{false};
    std::atomic<int> buffers{0};
    std::thread audio([&] {
        std::vector<float> buffer(2 * 256);
        while (!done.load()) {
            mixer.Mix(buffer.data(), 256);
            buffers.fetch_add(1);
            // A sound card asks now and then, not back to back; without the pause this thread
            // would hold the lock nearly all the time and starve the main thread.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    // From here to the join there must be no ASSERT: it would return from the test with the thread
    // still running, and destroying a running std::thread ends the whole program.
    std::vector<VoiceHandle> voices;
    for (int round = 0; round < 1000; ++round) {
        // Varies length (64 to 363 frames), pitch (0.5 to 2.5) and looping, so that voices end at
        // many different moments while the other thread mixes.
        auto v =
            mixer.Play(RampClip(64 + round % 300), With(0.5f, 0.5f + (round % 5) * 0.5f, round % 7 == 0));
        voices.push_back(v);
        // These handles come from earlier rounds and may belong to sounds that have ended or lost
        // their slot, so old handles get tried under load as well.
        if (round % 3 == 0) mixer.Stop(voices[static_cast<size_t>(round) / 2]);
        mixer.SetVolume(voices[static_cast<size_t>(round) / 3], 0.2f);
        if (round % 50 == 0) mixer.Collect();
        (void)mixer.IsPlaying(v);
    }
    while (buffers.load() < 10) std::this_thread::yield();
    // By now at least ten buffers have been mixed, so the two threads really did run side by side.
    // StopAll is needed because the looping voices would never end by themselves.
    mixer.StopAll();
    done = true;
    // The thread uses the mixer and the counters on this stack, so it has to finish before they go
    // away.
    audio.join();
    mixer.Collect();
    EXPECT_EQ(mixer.playingCount(), 0);
}
