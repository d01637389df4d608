// Sound clips by resource path ("Sounds/Tap" -> <content>/resources/Sounds/Tap.wav, .ogg or
// .json for the synthesiser), each loaded once. Safe to call from a loading thread.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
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
    ~AudioClipCache();

    // Starts reading (or synthesising) a clip on a worker thread, so that several long clips
    // are made at once; the next Load of that path waits for it. Nothing is logged here: Load
    // reports a missing or broken clip as usual.
    void Prefetch(std::string_view resourcePath);

    // Null when the clip is missing or broken, with an "ERROR: " line naming the file, what is
    // wrong and place (who asked, e.g. "AudioSource on \"Menu/PlayButton\""); logged once per
    // path and place, so a caller that keeps asking does not flood the log.
    std::shared_ptr<const AudioClip> Load(std::string_view resourcePath, std::string_view place = {});
    // Load without waiting: when the clip is still being read or synthesised (it is started here
    // when it was not yet), pending is set and null returned; otherwise as Load.
    std::shared_ptr<const AudioClip> TryLoad(std::string_view resourcePath, std::string_view place, bool& pending);
    bool IsLoaded(std::string_view resourcePath) const;
    // Tests: called on the worker before each prefetch reads its clip (to hold it back).
    void SetPrefetchHook(std::function<void(const std::string& path)> hook) { prefetchHook_ = std::move(hook); }
    size_t size() const;
    // Bytes of samples of the clips held.
    size_t bytes() const;
    void Clear();
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // Loads one file by its extension (.wav, .ogg, .json); null and the reason on failure.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& file, std::string name,
                                                     std::string& error);

private:
    // Finds and reads a clip; the reason when it cannot. Thread-safe and silent.
    std::shared_ptr<const AudioClip> Resolve(const std::string& path, std::string& reason) const;
    void Store(const std::string& path, std::shared_ptr<const AudioClip> clip, const std::string& reason);

    std::filesystem::path contentDir_;
    Log& log_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::map<std::string, std::string, std::less<>> broken_;  // path -> what is wrong
    std::set<std::string, std::less<>> reported_;             // path + '\n' + place, already logged
    std::map<std::string, std::shared_future<void>, std::less<>> inflight_;  // prefetches under way
    std::function<void(const std::string&)> prefetchHook_;
};

}  // namespace engine
