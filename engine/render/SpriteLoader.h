// Finds sprite resources by path ("MoodIcons/HeartIcon") and rasterises them at the screen's density.
#pragma once

#include <atomic>
#include <cstddef>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Lane.h"
#include "engine/core/Log.h"
#include "engine/render/BackgroundRelease.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShapeSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgRasterizer.h"

namespace engine {

class RenderDevice;

// "Folder/Name" resolves to <resources>/Folder/Name.svg, else <resources>/Folder/Name.json (a shape
// sprite, see ShapeSprite.h).
//
// An SVG's size in world units is its intrinsic size over SvgPixelsPerUnit unless the root element
// says otherwise; its pivot is the centre unless said otherwise:
//     <svg ... data-size="2 1.5" data-pivot="0.5 0">
//
// A shape sprite of one plain rectangle is the same colour all over and is rasterised at a few
// pixels whatever its size.
//
// Sprites are rasterised at pixelsPerUnit (the camera's screen pixels per world unit, so art is
// drawn 1:1) and cached by path and density. Missing or broken art logs one "ERROR: " line per path
// (whatever the density, and whether it was loaded or only measured) and gives a placeholder sprite
// (magenta and white, one unit square) that is cached like the rest.
//
// Each file is read and parsed once and kept (the art is small; its rasters are not). Rasters stay
// across scene changes: Trim lets go of those no one holds while they take more than the budget,
// the largest first, then the least recently used. Once a raster is on a device (Upload) its
// pixels are let go (large ones on a thread of their own), as the device keeps its own copy; a
// device that needs them again has them rasterised again.
//
// Load, Request, Measure, Upload, Adopt and Trim are for the main thread. Prepare may run on a
// loader thread: it rasterises into a sprite the main thread then adopts, so that the frames do
// not. Request hands what is not cached yet to the loader's own raster thread and draws with what
// there is meanwhile, so no frame waits for a picture.
class SpriteLoader {
public:
    static constexpr float SvgPixelsPerUnit = 100;
    // Longest side of a rasterised sprite; larger requests are drawn at a lower density.
    static constexpr int MaxSide = 4096;
    // Rasters no one holds are kept up to this many bytes of pixels (the app sets its own).
    static constexpr size_t DefaultBudgetBytes = size_t{32} << 20;

    SpriteLoader(std::string resourcesDir, Log& log);

    ~SpriteLoader();
    SpriteLoader(const SpriteLoader&) = delete;
    SpriteLoader& operator=(const SpriteLoader&) = delete;

    std::shared_ptr<const Sprite> Load(std::string_view path, float pixelsPerUnit);
    // Load without waiting: the cached sprite (exact set); else its raster is started on the
    // raster thread and, meanwhile, the cached sprite of path nearest above that density (else
    // the largest below) is given, or null when there is none (exact cleared). Missing or broken
    // art is loaded at once, as by Load (its placeholder takes no time).
    std::shared_ptr<const Sprite> Request(std::string_view path, float pixelsPerUnit, bool& exact);
    // Until the raster thread has made everything asked of it.
    void WaitForRasters();
    size_t pendingRasters() const;

    // A sprite's size and pivot without rasterising it (bounds need them before anything is drawn).
    struct Info {
        Vec2 size{1, 1};
        Vec2 pivot{0.5f, 0.5f};
        bool placeholder = false;
    };
    const Info& Measure(std::string_view path);

    // Off the main thread: the sprite of path at pixelsPerUnit, for Adopt. Null when it is already
    // cached, or when the art is missing or broken (Load reports that on the main thread).
    std::shared_ptr<Sprite> Prepare(std::string_view path, float pixelsPerUnit);
    // Takes a prepared sprite into the cache, unless one of its path and density is there already.
    void Adopt(std::shared_ptr<Sprite> sprite);
    // Off the main thread: reads and parses the file of path, as a first Measure would, and keeps
    // it; missing or broken art is left for the main thread to find and report.
    void ReadAhead(std::string_view path) { SourceFor(path, quiet_, false); }
    // ReadAhead for every picture file of the resources, on a thread of its own (once);
    // WaitForReadAhead waits until it has read them all.
    void ReadAllAhead();
    void WaitForReadAhead();

    // The sprite's texture on device, made on first use from its pixels (rasterised again when
    // they were let go); the pixels then go, since the device holds them.
    TextureId Upload(const Sprite& sprite, RenderDevice& device);
    // Whether a cached sprite draws from the texture under this key.
    bool HoldsTextureKey(std::string_view textureKey) const;

    // The file a path resolves to; empty when there is none or the path is not a resource path
    // (absolute, "..", backslashes).
    std::string Resolve(std::string_view path) const;
    static bool IsResourcePath(std::string_view path);

    // Lets go of the rasters no one holds, largest first and then least recently used, until those
    // left unheld take no more than the budget (what is drawn stays whatever it takes); appends
    // their texture keys, for the device to let go of too. Returns how
    // many went.
    size_t Trim(std::vector<std::string>& textureKeys);
    // From now on, until the next call, the pictures used or adopted are kept by Trim whatever the
    // budget (a scene about to be built: what it was prepared with is not let go before it draws).
    void KeepFromNow() {
        std::lock_guard lock(mutex_);
        keepFrom_ = useClock_ + 1;
    }
    // Ends what KeepFromNow began (the scene has drawn: what it prepared and does not show may go).
    void EndKeep() {
        std::lock_guard lock(mutex_);
        keepFrom_ = 0;
    }
    // Trim to nothing: every raster no one holds goes.
    size_t ReleaseUnused(std::vector<std::string>& textureKeys);
    void SetBudget(size_t bytes) { budgetBytes_ = bytes; }
    size_t budget() const { return budgetBytes_; }

    void Clear();
    size_t cachedCount() const;
    // Bytes of pixels of the cached rasters (on a device or in memory).
    size_t cachedBytes() const;
    // Rasters made since the start, by Load, Prepare and Upload together.
    int64_t rasterisedCount() const;
    // Told of every raster made on the main thread (Load, Upload) with what it took: what a frame
    // spends on pictures, for benchmarks and traces. Prepared rasters are not told.
    using RasterListener = std::function<void(const Sprite& sprite, double milliseconds)>;
    void SetRasterListener(RasterListener listener) { rasterListener_ = std::move(listener); }
    const std::string& resourcesDir() const { return resourcesDir_; }

private:
    // One file, read and parsed, or known missing or broken.
    struct Source {
        Info info;
        bool ok = false;
        bool complained = false;  // read, but with something said about it (a bad attribute)
        std::optional<SvgRasterizer> svg;
        ShapeSprite shape;
        std::mutex drawing;  // one raster at a time from one parsed document
    };
    struct Entry {
        std::shared_ptr<Sprite> sprite;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };

    static std::string Key(std::string_view path, float pixelsPerUnit);
    // The cache under mutex_ held: the raster of key (marked as just used) or null; a new raster
    // kept in e with its size.
    std::shared_ptr<const Sprite> CachedLocked(const std::string& key);
    void KeepLocked(Entry& e, std::shared_ptr<Sprite> sprite);
    // The parsed file of path, read on first use; reported once (on log) when missing or broken.
    std::shared_ptr<Source> SourceFor(std::string_view path, Log& log, bool keepBroken);
    Sprite Build(std::string_view path, float pixelsPerUnit, Source& source);
    Image Pixels(const Sprite& sprite, Source& source);
    // Reads the file behind path far enough to know its size and pivot; false (logged) when it is
    // missing or broken.
    bool ReadInfo(std::string_view path, Source& out, Log& log, bool report);
    // The log for path: the quiet one once path has been reported.
    Log& LogFor(std::string_view path);

    std::string resourcesDir_;
    Log* log_;
    Log quiet_;
    mutable std::mutex mutex_;  // the maps below
    std::map<std::string, Entry, std::less<>> cache_;
    std::map<std::string, std::shared_ptr<Source>, std::less<>> sources_;
    std::set<std::string, std::less<>> reported_;
    uint64_t useClock_ = 0;
    uint64_t keepFrom_ = 0;
    size_t budgetBytes_ = DefaultBudgetBytes;
    int64_t rasterised_ = 0;
    RasterListener rasterListener_;
    BackgroundRelease release_;  // large pixels go on its thread, not in a frame

    // The raster thread, started on the first Request.
    struct Job {
        std::string key, path;
        float pixelsPerUnit = 0;
    };
    void RasterThread();
    // Makes the oldest job's raster (mutex_ held on entry and on return, not while drawing).
    void RunJobLocked(std::unique_lock<std::mutex>& lock);
    std::thread rasterThread_;
    std::thread readAheadThread_;
    std::atomic<bool> stopReadAhead_{false};
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::set<std::string, std::less<>> queued_;     // keys asked and not yet in the cache
    std::set<std::string, std::less<>> loadAtOnce_;  // paths the raster thread could not read
    bool rasterBusy_ = false;
    bool stopping_ = false;
    // Without threads: the jobs as pieces for the main thread (Lane.h); last, so that they are
    // done with before the rest goes.
    std::vector<Lane> rasterPieces_;
};

}  // namespace engine
