// Sound clips by resource path ("Sounds/Tap" -> <content>/resources/Sounds/Tap.wav, .ogg or
// .json for the synthesiser), each loaded once. Safe to call from a loading thread.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class Log;

class AudioClipCache {
public:
    AudioClipCache(std::filesystem::path contentDir, Log& log);

    // Null when the clip is missing or broken, with an "ERROR: " line naming the file, what is
    // wrong and place (who asked, e.g. "AudioSource on \"Menu/PlayButton\""); logged once per
    // path and place, so a caller that keeps asking does not flood the log.
    std::shared_ptr<const AudioClip> Load(std::string_view resourcePath, std::string_view place = {});
    bool IsLoaded(std::string_view resourcePath) const;
    size_t size() const;
    void Clear();
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // Loads one file by its extension (.wav, .ogg, .json); null and the reason on failure.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& file, std::string name,
                                                     std::string& error);

private:
    std::filesystem::path contentDir_;
    Log& log_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::map<std::string, std::string, std::less<>> broken_;  // path -> what is wrong
    std::set<std::string, std::less<>> reported_;             // path + '\n' + place, already logged
};

}  // namespace engine
