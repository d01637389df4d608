// Sound clips by resource path ("Sounds/Tap" -> <content>/resources/Sounds/Tap.wav, .ogg or
// .json for the synthesiser), each loaded once while it is in use. Safe to call from a loading
// thread.
//
// Memory: the cache keeps clips no one holds any more (no sound source, voice or waiting start
// has them) until the clips it has handed out pass a budget (kDefaultBudgetBytes, 8 MB: the
// three music themes and the sounds of a scene or two). Trim, once a frame, then drops those held
// by no one, least recently asked for first; a dropped clip is read again (or taken from the
// synthesiser's disk cache) when it is next asked for. Which clips go depends only on the calls
// made to the cache and the references held, never on the timing of its workers: a clip a worker
// has read counts from the Load that takes it, so repeated runs drop the same clips.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Lane.h"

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

    static constexpr size_t kDefaultBudgetBytes = size_t{8} << 20;
    void SetBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    // Drops clips no one holds, least recently asked for first, while the clips handed out hold
    // more than the budget (main thread, once a frame). The count dropped so far is dropped().
    void Trim();
    size_t dropped() const;
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // Loads one file by its extension (.wav, .ogg, .json); null and the reason on failure.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& file, std::string name,
                                                     std::string& error);

private:
    // Finds and reads a clip; the reason when it cannot. Thread-safe and silent.
    std::shared_ptr<const AudioClip> Resolve(const std::string& path, std::string& reason) const;
    void Store(const std::string& path, std::shared_ptr<const AudioClip> clip, const std::string& reason);
    // Without threads: makes every prefetch still queued, now.
    void RunQueuedPrefetches();

    std::filesystem::path contentDir_;
    Log& log_;
    mutable std::mutex mutex_;
    struct Entry {
        std::shared_ptr<const AudioClip> clip;
        uint64_t lastUse = 0;  // the use clock at the last Load that handed it out
    };
    // Whether Trim may count and drop an entry: not while a worker's result waits to be taken.
    bool Settled(const std::string& path) const { return inflight_.find(path) == inflight_.end(); }

    std::map<std::string, Entry, std::less<>> clips_;
    uint64_t useClock_ = 0;
    size_t budget_ = kDefaultBudgetBytes;
    size_t bytes_ = 0;  // of every entry, settled or not
    size_t dropped_ = 0;
    std::map<std::string, std::string, std::less<>> broken_;  // path -> what is wrong
    std::set<std::string, std::less<>> reported_;             // path + '\n' + place, already logged
    std::map<std::string, std::shared_future<void>, std::less<>> inflight_;  // prefetches under way
    std::function<void(const std::string&)> prefetchHook_;
    std::vector<Lane> prefetchLanes_;  // without threads: the prefetches queued for the main thread
};

}  // namespace engine
