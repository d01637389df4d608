// Every sound and music track the app ships loads cleanly, is audible, leaves headroom, and the
// music is long enough, short enough and repeats without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipCache.h"
#include "engine/core/Log.h"

using engine::AudioClipCache;

namespace {

// One cache for the whole suite, so each track is rendered once.
class ShippedSounds : public ::testing::Test {
protected:
    // The log's sink captures this object's address, so it must stay where it was built: it lives
    // on the heap and is handed round by pointer. Members are destroyed in reverse order, so the
    // error list outlives the log that writes to it, and the log outlives the cache that was given
    // it.
    struct Shared {
        std::vector<std::string> errors;
        engine::Log log;
        AudioClipCache cache{GROVE_CONTENT_DIR, log};
        Shared() {
            log.SetEchoToStderr(false);
            log.SetSink([this](std::string_view l) { errors.emplace_back(l); });
        }
    };
    // Runs once before the first test of the suite and not before each one, which lets later tests
    // reuse clips the cache already holds.
    static void SetUpTestSuite() { shared = new Shared; }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }
    static std::shared_ptr<const engine::AudioClip> Load(const std::string& path) {
        return shared->cache.Load(path);
    }
    // The list is never cleared, so the text explains a failure only when asked for straight after
    // the failed load.
    static std::string LastError() { return shared->errors.empty() ? "" : shared->errors.back(); }
    static Shared* shared;
};
ShippedSounds::Shared* ShippedSounds::shared = nullptr;

// Resource paths of every sound file below content/resources/<folder>.
std::vector<std::string> SoundsIn(const std::string& folder) {
    std::vector<std::string> out;
    const std::filesystem::path root = std::filesystem::path(GROVE_CONTENT_DIR) / "resources";
    // With the error code a missing folder gives an empty list instead of an exception. The
    // callers then fail on their own check of the list's size.
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / folder, ec)) {
        const auto ext = e.path().extension();
        if (ext != ".wav" && ext != ".ogg" && ext != ".json") continue;
        // For example resources/Sounds/Tap.wav becomes "Sounds/Tap", the form the cache is asked
        // for.
        out.push_back(std::filesystem::relative(e.path(), root).replace_extension().generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(ShippedSounds, TheNamedSoundsAndTracksExist) {
    for (const char* path : {"Sounds/Tap", "Sounds/Pop", "Sounds/Bounce", "Sounds/Chirp", "Sounds/Whoosh",
                             "Sounds/StarCollect", "Music/MenuTheme", "Music/DayTheme", "Music/NightTheme"})
        EXPECT_TRUE(Load(path)) << path << ": " << LastError();
}

TEST_F(ShippedSounds, EffectsAreShortAudibleAndUnclipped) {
    const auto sounds = SoundsIn("Sounds");
    ASSERT_FALSE(sounds.empty());
    for (const auto& path : sounds) {
        auto clip = Load(path);
        // Stops the test here, because the checks below dereference the clip.
        ASSERT_TRUE(clip) << path << ": " << LastError();
        EXPECT_GT(clip->length(), 0.03f) << path;
        EXPECT_LT(clip->length(), 3.0f) << path;
        EXPECT_LE(clip->Peak(), 0.9f) << path << " leaves no headroom for the mix";
        EXPECT_GT(clip->Rms(), 0.02f) << path << " is (nearly) silent";
    }
}

TEST_F(ShippedSounds, MusicLoopsSeamlesslyAndLastsFifteenToThirtySeconds) {
    const auto tracks = SoundsIn("Music");
    ASSERT_GE(tracks.size(), 3u);
    for (const auto& path : tracks) {
        auto clip = Load(path);
        ASSERT_TRUE(clip) << path << ": " << LastError();
        EXPECT_GE(clip->length(), 15.0f) << path;
        EXPECT_LE(clip->length(), 30.0f) << path;
        EXPECT_LE(clip->Peak(), 0.9f) << path;
        EXPECT_GT(clip->Rms(), 0.05f) << path;
        // Going round from the end to the start is a small step, not a click.
        const size_t n = clip->samples().size();
        const size_t ch = static_cast<size_t>(clip->channels());
        // Channels are interleaved, so each one is compared with itself. In stereo with 10
        // samples, sample 0 is held against 8 and sample 1 against 9.
        for (size_t c = 0; c < ch; ++c) EXPECT_LT(std::fabs(clip->sample(c) - clip->sample(n - ch + c)), 0.05f) << path;
    }
}
