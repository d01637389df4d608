// Small clips with known samples and a throwaway content folder, for the sound tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/AudioClip.h"

namespace audio_test {

// frames mono samples all equal to value.
inline std::shared_ptr<const engine::AudioClip> ConstantClip(size_t frames, float value) {
    return std::make_shared<const engine::AudioClip>("constant", 1, std::vector<float>(frames, value));
}

// Sample i is i / frames: every position in the clip has its own value.
inline std::shared_ptr<const engine::AudioClip> RampClip(size_t frames) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / static_cast<float>(frames);
    return std::make_shared<const engine::AudioClip>("ramp", 1, std::move(s));
}

// A content folder below the system's temporary folder, removed at the end of the test.
class TempContent {
public:
    TempContent() : dir_(testing_support::MakeTempDir("grove-audio")) {}
    ~TempContent() { std::filesystem::remove_all(dir_); }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path Resource(const std::string& relative) const {
        return dir_ / "resources" / relative;
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        testing_support::WriteFile(Resource(relative), bytes);
    }

private:
    std::filesystem::path dir_;
};

}  // namespace audio_test
