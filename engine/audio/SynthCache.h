// Rendered synthesiser music kept on disk, so a launch does not spend a third of a second making
// the same notes again. Keyed by the description's text and the entry format's version; an entry
// that is missing, of another version or another description, cut off or damaged (its samples'
// checksum does not match) is rendered anew. The folder is $GROVE_CACHE_DIR, else
// $XDG_CACHE_HOME/grove, else ~/.cache/grove.
//
// Entry: "GRVS", then little-endian u32 version, u32 channels, u64 sample count, u64 key (the
// description's hash), u64 checksum of the channels and sample bytes, then the 16-bit samples.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class SynthCache {
public:
    // The folder in use; empty when there is none (no HOME), which turns the cache off.
    static std::filesystem::path Folder();
    static std::optional<AudioClip> Read(const std::string& description, const std::string& name);
    // Best effort: a cache that cannot be written is simply not used.
    static void Write(const std::string& description, const AudioClip& clip);

    // An entry's bytes as Write makes them, and back: nothing unless the bytes are a whole,
    // undamaged entry of this version for this description.
    static std::string Encode(const std::string& description, const AudioClip& clip);
    static std::optional<AudioClip> Decode(std::string_view bytes, const std::string& description,
                                           const std::string& name);
    // Where the entry for a description lives (empty without a folder).
    static std::filesystem::path EntryFor(const std::string& description);
};

}  // namespace engine
