// Rendered music is kept on disk and read back sample for sample; damaged entries are rendered anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TestWorld.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthCache.h"

namespace {

const char* kTune = R"({"type": "melody", "tempo": 120, "parts": [{"notes": "C4:4 E4:4 G4:4"}]})";

TEST(SynthCacheTest, ARenderIsReadBackExactlyAndDamageIsIgnored) {
    auto dir = testing_support::MakeTempDir("grove-synth-cache");
    setenv("GROVE_CACHE_DIR", dir.c_str(), 1);
    std::string error;
    auto rendered = engine::Synth::Render(kTune, "Tune", error);
    ASSERT_TRUE(rendered) << error;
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

}  // namespace
