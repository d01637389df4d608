// Reading Ogg Vorbis sound files (through libvorbisfile, kept out of this header).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class OggFile {
public:
    // The whole file decoded; on failure returns nothing and says why.
    static std::optional<AudioClip> Read(const std::filesystem::path& file, std::string name,
                                         std::string& error);
};

}  // namespace engine
