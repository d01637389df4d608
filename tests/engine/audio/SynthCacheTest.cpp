// Rendered music is kept on disk and read back sample for sample; damaged entries are rendered anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TestWorld.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthCache.h"

namespace {

// Twelve beats at 120 per minute, so about six seconds of mono sound. The exact text matters as
// well as its meaning, since entries are looked up by it.
const char* kTune = R"({"type": "melody", "tempo": 120, "parts": [{"notes": "C4:4 E4:4 G4:4"}]})";

TEST(SynthCacheTest, ARenderIsReadBackExactlyAndDamageIsIgnored) {
    auto dir = testing_support::MakeTempDir("grove-synth-cache");
    // Must come before the first use of the cache, so that entries land in this test's own folder
    // and nothing left from an earlier run can be found.
    setenv("GROVE_CACHE_DIR", dir.c_str(), 1);
    std::string error;
    auto rendered = engine::Synth::Render(kTune, "Tune", error);
    ASSERT_TRUE(rendered) << error;
    // Nothing is there yet: rendering alone does not store an entry, only the Write below does.
    EXPECT_FALSE(engine::SynthCache::Read(kTune, "Tune"));
    engine::SynthCache::Write(kTune, *rendered);
    auto again = engine::SynthCache::Read(kTune, "Tune");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->samples(), rendered->samples());
    EXPECT_EQ(again->channels(), rendered->channels());
    // Another description has another entry.
    EXPECT_FALSE(engine::SynthCache::Read(std::string(kTune) + " ", "Tune"));
    // A cut-off entry is not used.
    for (auto& f : std::filesystem::directory_iterator(dir / "synth"))
        std::filesystem::resize_file(f.path(), std::filesystem::file_size(f.path()) / 2);
    EXPECT_FALSE(engine::SynthCache::Read(kTune, "Tune"));
    unsetenv("GROVE_CACHE_DIR");
    std::filesystem::remove_all(dir);
}

// Whatever lies at an entry's place that is not a whole, current entry for this description is
// not read as sound: loading the music renders it anew and puts a good entry there.
TEST(SynthCacheTest, OldOrDamagedEntriesAreRenderedAnew) {
    auto dir = testing_support::MakeTempDir("grove-synth-cache");
    setenv("GROVE_CACHE_DIR", dir.c_str(), 1);
    auto content = testing_support::MakeTempDir("grove-synth-content");
    testing_support::WriteFile(content / "Tune.json", kTune);
    std::string error;
    auto rendered = engine::Synth::Render(kTune, "Tune", error);
    ASSERT_TRUE(rendered) << error;
    // Encode gives the bytes of a valid entry and EntryFor the place it is looked for, so the test
    // can put a damaged variant exactly there.
    const std::string good = engine::SynthCache::Encode(kTune, *rendered);
    const auto entry = engine::SynthCache::EntryFor(kTune);
    auto patched = [&](size_t at, char value) {
        std::string s = good;
        s[at] = value;
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Flipping a bit with XOR guarantees a changed byte whatever the render produced. The last
    // case passes its length of 8 explicitly, because the literal holds zero bytes and would
    // otherwise end after the fifth character.
    const Case cases[] = {
        {"empty", ""},
        {"cut off", good.substr(0, good.size() - 2)},
        {"one sample byte changed", patched(good.size() / 2, static_cast<char>(good[good.size() / 2] ^ 0x10))},
        {"mono read as stereo", patched(8, 2)},
        {"an older version", patched(4, 1)},
        {"another description's", engine::SynthCache::Encode(std::string(kTune) + " ", *rendered)},
        {"with bytes after it", good + "xx"},
        {"the old float layout", std::string("GRVS\x01\0\0\0", 8) + std::string(64, '\0')},
    };
    // Each pass starts by overwriting the good entry which the pass before left behind, so the
    // cases do not depend on their order.
    for (const Case& c : cases) {
        testing_support::WriteFile(entry, c.bytes);
        EXPECT_FALSE(engine::SynthCache::Read(kTune, "Tune")) << c.what;
        // The content file holds the same text as kTune, so this load meets the damaged entry.
        // Equal samples alone could come from the render, hence the separate Read afterwards.
        auto clip = engine::AudioClipCache::LoadFile(content / "Tune.json", "Tune", error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->samples(), rendered->samples()) << c.what;
        EXPECT_EQ(clip->channels(), 1) << c.what;
        auto again = engine::SynthCache::Read(kTune, "Tune");
        ASSERT_TRUE(again) << c.what << ": the entry is written anew";
        EXPECT_EQ(again->samples(), rendered->samples()) << c.what;
    }
    // The variable belongs to the whole process; left set, it would point later tests at a deleted
    // folder.
    unsetenv("GROVE_CACHE_DIR");
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(content);
}

}  // namespace
