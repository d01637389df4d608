/*
 * Turns resource paths into shared, immutable clips and remembers failures as well as results.
 * Resolve picks the file for a path and LoadFile decodes it; Store then puts the clip in clips_ or
 * the reason in broken_. Prefetch runs that chain as a job whose future sits in inflight_; Load
 * waits for the job, removes it and answers from the two maps, or runs the chain itself. Decoding
 * happens outside mutex_, so other threads can use the cache meanwhile. Trim passes over paths
 * still in inflight_, so a prefetched clip can be dropped once Load has taken it.
 */
#include "engine/audio/AudioClipCache.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/audio/OggFile.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthCache.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// In order of preference: with both Tap.wav and Tap.ogg present the .wav is taken, and if it is
// broken the .ogg is not tried.
constexpr const char* kExtensions[] = {".wav", ".ogg", ".json"};

// Resource paths stay inside the resources folder.
bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p{std::string(path)};
    // A Windows path such as "C:x" has no leading slash, yet joining it to contentDir_ could
    // replace the folder.
    if (p.has_root_name() || p.has_root_directory()) return false;
    // Whole components are compared, so "a/../b" is refused while "a..b/c" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

AudioClipCache::AudioClipCache(std::filesystem::path contentDir, Log& log)
    : contentDir_(std::move(contentDir)), log_(log) {}

std::shared_ptr<const AudioClip> AudioClipCache::LoadFile(const std::filesystem::path& file, std::string name,
                                                          std::string& error) {
    const std::string ext = file.extension().string();
    std::optional<AudioClip> clip;
    if (ext == ".wav") {
        clip = WavFile::Read(file, std::move(name), error);
    } else if (ext == ".ogg") {
        clip = OggFile::Read(file, std::move(name), error);
    } else if (ext == ".json") {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "cannot open file";
            return nullptr;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The name is passed without a move, because after a miss Render still needs it.
        clip = SynthCache::Read(text, name);
        if (!clip) {
            clip = Synth::Render(text, std::move(name), error);
            // Only long pieces (music) are worth a file; short sounds render in microseconds.
            if (clip && clip->length() > 2.0f) SynthCache::Write(text, *clip);
        }
    } else {
        error = "unknown sound file type \"" + ext + "\"";
        return nullptr;
    }
    if (!clip) return nullptr;
    // A file that decodes to no frames counts as a failure, so Store records it as broken.
    if (clip->frames() == 0) {
        error = "the sound is empty";
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(*clip));
}

AudioClipCache::~AudioClipCache() {
    // Workers write into this cache: they finish before it goes.
    RunQueuedPrefetches();
    // Waits without mutex_, since a worker needs it in Store to finish. Without threads these
    // futures become ready by running the queue, so that comes first.
    for (auto& [path, job] : inflight_) job.wait();
}

// Takes no lock and changes no member, so several workers can run it at once. The reason is worded
// to follow the quoted path in Load's log line.
std::shared_ptr<const AudioClip> AudioClipCache::Resolve(const std::string& path, std::string& reason) const {
    if (!IsSafePath(path)) {
        reason = "is not a resource path (a folder/name below resources)";
        return nullptr;
    }
    const std::filesystem::path base = contentDir_ / "resources" / path;
    std::filesystem::path file;
    for (const char* ext : kExtensions) {
        std::filesystem::path candidate = base;
        // Appends text rather than replacing an extension, so "Sounds/Tap.v2" gives
        // "Sounds/Tap.v2.wav".
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        reason = "not found: no " + base.string() + ".wav, .ogg or .json";
        return nullptr;
    }
    std::string error;
    auto clip = LoadFile(file, path, error);
    if (!clip) reason = "is broken: " + file.string() + ": " + error;
    return clip;
}

void AudioClipCache::Store(const std::string& path, std::shared_ptr<const AudioClip> clip, const std::string& reason) {
    std::lock_guard lock(mutex_);
    // Another thread may have loaded it meanwhile: keep the first.
    if (!clip) {
        broken_.emplace(path, reason);  // so a caller that keeps asking does not read the file again
        return;
    }
    // Read before the move empties clip, and added just when the insert succeeds, so a duplicate
    // load does not count twice. The use clock starts at 0 until a Load stamps it.
    const size_t n = clip->bytes();
    if (clips_.emplace(path, Entry{std::move(clip), 0}).second) bytes_ += n;
}

void AudioClipCache::Prefetch(std::string_view resourcePath) {
    const std::string path(resourcePath);
    if (path.empty()) return;
    std::lock_guard lock(mutex_);
    // The lock is held from this check to the insert into inflight_, so two callers cannot start
    // the same path.
    if (clips_.count(path) || broken_.count(path) || inflight_.count(path)) return;
    auto work = [this, path, hook = prefetchHook_] {
        if (hook) hook(path);
        std::string reason;
        auto clip = Resolve(path, reason);
        Store(path, std::move(clip), reason);
    };
    if constexpr (kHasThreads) {
        inflight_.emplace(path, std::async(std::launch::async, std::move(work)).share());
    } else {
        // Without threads the main thread makes it between frames (Lane.h).
        auto done = std::make_shared<std::promise<void>>();
        inflight_.emplace(path, done->get_future().share());
        prefetchLanes_.emplace_back([work = std::move(work), done] {
            work();
            // Set after the work, so a ready future means the result is already in clips_ or
            // broken_.
            done->set_value();
        });
    }
}

void AudioClipCache::RunQueuedPrefetches() {
    if constexpr (!kHasThreads) {
        // Taken out first: a prefetch's work takes the lock, and may start no other.
        std::vector<Lane> lanes;
        {
            std::lock_guard lock(mutex_);
            lanes.swap(prefetchLanes_);
        }
        for (Lane& lane : lanes) lane.join();
    }
}

std::shared_ptr<const AudioClip> AudioClipCache::Load(std::string_view resourcePath, std::string_view place) {
    const std::string path(resourcePath);
    std::string reason;
    std::shared_future<void> pending;
    {
        std::lock_guard lock(mutex_);
        // Copies the shared future so the wait below happens without the lock, even if another
        // thread erases the entry.
        if (auto it = inflight_.find(resourcePath); it != inflight_.end()) pending = it->second;
    }
    if (pending.valid()) {
        if constexpr (!kHasThreads) {
            if (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) RunQueuedPrefetches();
        }
        pending.wait();
        std::lock_guard lock(mutex_);
        // From here on Trim counts the clip towards the budget; erasing before the wait would
        // expose a result still being made.
        inflight_.erase(path);
    }
    {
        std::lock_guard lock(mutex_);
        if (auto it = clips_.find(resourcePath); it != clips_.end()) {
            it->second.lastUse = ++useClock_;
            return it->second.clip;
        }
        if (auto it = broken_.find(resourcePath); it != broken_.end()) reason = it->second;
    }
    // An empty reason means neither map knew the path; a known broken one skips the disk and goes
    // on to the reporting.
    if (reason.empty()) {
        auto clip = Resolve(path, reason);
        Store(path, clip, reason);
        std::lock_guard lock(mutex_);
        // Looks the clip up again instead of returning its own, so two threads that loaded the
        // same path share the copy stored first.
        if (auto it = clips_.find(resourcePath); it != clips_.end()) {
            it->second.lastUse = ++useClock_;
            return it->second.clip;
        }
    }
    std::string reportKey = path;
    // The place is part of the key: one missing clip asked for by two sources is logged twice,
    // once for each.
    if (!place.empty()) reportKey += '\n' + std::string(place);
    {
        std::lock_guard lock(mutex_);
        if (!reported_.insert(reportKey).second) return nullptr;
    }
    const std::string forPlace = place.empty() ? "" : " (for " + std::string(place) + ")";
    log_.Error("Sound \"" + path + "\"" + forPlace + " " + reason);
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClipCache::TryLoad(std::string_view resourcePath, std::string_view place,
                                                         bool& pending) {
    pending = false;
    if (resourcePath.empty()) return nullptr;
    {
        std::lock_guard lock(mutex_);
        auto it = inflight_.find(resourcePath);
        if (it != inflight_.end()) {
            // A zero wait just polls, so the lock is not held while a clip is being made.
            if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                pending = true;
                return nullptr;
            }
        } else if (!clips_.count(resourcePath) && !broken_.count(resourcePath)) {
            pending = true;
        }
    }
    if (pending) {
        // Called after the lock is released, because Prefetch takes the same non-recursive mutex.
        Prefetch(resourcePath);
        return nullptr;
    }
    return Load(resourcePath, place);  // ready: takes no time
}

bool AudioClipCache::IsLoaded(std::string_view resourcePath) const {
    std::lock_guard lock(mutex_);
    // Also true for a prefetched clip that no Load has taken yet; asking does not refresh its last
    // use.
    return clips_.find(resourcePath) != clips_.end();
}

size_t AudioClipCache::size() const {
    std::lock_guard lock(mutex_);
    return clips_.size();
}

size_t AudioClipCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

size_t AudioClipCache::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void AudioClipCache::Trim() {
    std::vector<std::shared_ptr<const AudioClip>> released;  // freed after the lock
    std::lock_guard lock(mutex_);
    // A cheap way out: bytes_ includes unsettled clips, so the settled total cannot exceed it.
    if (bytes_ <= budget_) return;
    size_t settled = 0;
    // Pointers to the map's keys stay valid while other entries are erased.
    std::vector<std::pair<uint64_t, const std::string*>> unheld;
    for (const auto& [path, entry] : clips_) {
        if (!Settled(path)) continue;
        settled += entry.clip->bytes();
        // The cache's own reference is the only one: no source, voice or caller has it. The
        // audio thread reads only through voices, which the main thread lets go of.
        if (entry.clip.use_count() == 1) unheld.emplace_back(entry.lastUse, &path);
    }
    if (settled <= budget_) return;
    // Least recently asked for first; among equals, in path order (the map's).
    std::stable_sort(unheld.begin(), unheld.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [use, path] : unheld) {
        // With a budget of 8 MB and 10 MB settled, dropping an unheld 3 MB clip leaves 7 MB and
        // ends the loop. Held clips count but cannot go, so the total may stay above the budget.
        if (settled <= budget_) break;
        auto it = clips_.find(*path);
        const size_t n = it->second.clip->bytes();
        settled -= n;
        bytes_ -= n;
        released.push_back(std::move(it->second.clip));
        clips_.erase(it);
        ++dropped_;
    }
}

void AudioClipCache::Clear() {
    RunQueuedPrefetches();
    // Jobs under way end first, or they would store their clips into the emptied cache.
    for (auto& [path, job] : inflight_) job.wait();
    std::lock_guard lock(mutex_);
    inflight_.clear();
    clips_.clear();
    bytes_ = 0;
    // Forgetting failures and reports lets a missing file be looked for, and logged, again. Clips
    // that callers hold live on through their own references.
    broken_.clear();
    reported_.clear();
}

}  // namespace engine
