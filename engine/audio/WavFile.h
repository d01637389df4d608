// Reading and writing RIFF/WAVE sound files: PCM 8/16/24/32-bit and 32-bit float, mono or stereo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavFile {
public:
    // Decodes the bytes of a file; on failure returns nothing and says why (with the byte offset).
    static std::optional<AudioClip> Decode(std::string_view bytes, std::string name, std::string& error);
    static std::optional<AudioClip> Read(const std::filesystem::path& file, std::string name,
                                         std::string& error);
    // 16-bit PCM at the clip's rate (the clip's own samples), making the folder if needed.
    // False when it cannot write.
    static bool Write(const std::filesystem::path& file, const AudioClip& clip);
};

}  // namespace engine
