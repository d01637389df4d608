// Rendered synthesiser music kept on disk, so a launch does not spend a third of a second making
// the same notes again. Keyed by the description's text; a missing or damaged entry is rendered
// anew. The folder is $GROVE_CACHE_DIR, else $XDG_CACHE_HOME/grove, else ~/.cache/grove.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class SynthCache {
public:
    // The folder in use; empty when there is none (no HOME), which turns the cache off.
    static std::filesystem::path Folder();
    static std::optional<AudioClip> Read(const std::string& description, const std::string& name);
    // Best effort: a cache that cannot be written is simply not used.
    static void Write(const std::string& description, const AudioClip& clip);
};

}  // namespace engine
