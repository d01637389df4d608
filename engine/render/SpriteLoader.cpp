#include "engine/render/SpriteLoader.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// "0.5 0" or "0.5,0".
bool ParsePair(const std::string& text, Vec2& out) {
    // Text after the second number is ignored, and "nan" or "inf", which sscanf accepts, is turned
    // down by the finite test. out is untouched on failure, so the caller's default stands.
    float x = 0, y = 0;
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    if (std::sscanf(spaced.c_str(), "%f %f", &x, &y) != 2 || !std::isfinite(x) || !std::isfinite(y))
        return false;
    out = {x, y};
    return true;
}

// The side of a picture that is one colour all over.
constexpr int kUniformSide = 4;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

SpriteLoader::SpriteLoader(std::string resourcesDir, Log& log)
    : resourcesDir_(std::move(resourcesDir)), log_(&log) {
    // quiet_ lets the same reading code run without showing its messages, for background work and
    // for paths already reported.
    quiet_.SetEchoToStderr(false);
    quiet_.SetSink([](std::string_view) {});
}

SpriteLoader::~SpriteLoader() {
    // The flag is looked at between files, so the join below waits for the file in hand and not
    // for the whole folder.
    stopReadAhead_ = true;
    WaitForReadAhead();
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the raster thread cannot miss it between testing its
        // condition and going to sleep. Queued jobs are dropped, but one being drawn is finished
        // before the join returns, since it uses this object's members.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (rasterThread_.joinable()) rasterThread_.join();
}

void SpriteLoader::ReadAllAhead() {
    // Without threads each file is read when it is first measured.
    if constexpr (!kHasThreads) return;
    // A thread not yet joined counts as running even when its work is done, so a second call does
    // nothing until WaitForReadAhead has been called.
    if (readAheadThread_.joinable()) return;
    readAheadThread_ = std::thread([this] {
        namespace fs = std::filesystem;
        const fs::path root = resourcesDir_;
        std::vector<std::string> paths;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".svg")
                paths.push_back(fs::relative(it->path(), root, ec).replace_extension().generic_string());
        // Directory order is unspecified; sorting makes the reading order the same on every run.
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths) {
            if (stopReadAhead_) return;
            ReadAhead(path);
        }
    });
}

void SpriteLoader::WaitForReadAhead() {
    if (readAheadThread_.joinable()) readAheadThread_.join();
}

// Keeps lookups inside the resources folder: "Folder/Name" passes, while "/Name", "A/../B", "A//B"
// and "A/" do not.
bool SpriteLoader::IsResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // With <= the empty part after a trailing slash is still looked at: for "A/" start reaches 2,
    // the size, and the empty part is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::string SpriteLoader::Resolve(std::string_view path) const {
    if (!IsResourcePath(path)) return {};
    std::error_code ec;
    // The order matters: when both files exist, the .svg wins.
    for (const char* extension : {".svg", ".json"}) {
        std::string file = resourcesDir_ + "/" + std::string(path) + extension;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::string SpriteLoader::Key(std::string_view path, float pixelsPerUnit) {
    // Densities a hair apart share one raster. Built without a stream: a sprite still waiting for
    // its raster asks for it every frame.
    char digits[24];
    // The density is kept in hundredths: 99.996 and 100.004 both give "path@10000". The buffer has
    // room for any 64-bit number with its sign.
    char* end = std::to_chars(digits, digits + sizeof digits, std::lround(pixelsPerUnit * 100)).ptr;
    std::string key;
    key.reserve(path.size() + 1 + static_cast<size_t>(end - digits));
    key.append(path).append(1, '@').append(digits, static_cast<size_t>(end - digits));
    return key;
}

std::shared_ptr<const Sprite> SpriteLoader::CachedLocked(const std::string& key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return nullptr;
    // Each hit renews the stamp that Trim orders and spares entries by.
    it->second.lastUse = ++useClock_;
    return it->second.sprite;
}

void SpriteLoader::KeepLocked(Entry& e, std::shared_ptr<Sprite> sprite) {
    // Counted from the raster's size, four bytes a pixel (100 x 50 is 20000), and not from the
    // image, which is empty once uploaded. The sprite must be read before it is moved from on the
    // next line.
    e.bytes = static_cast<size_t>(sprite->pixelWidth) * static_cast<size_t>(sprite->pixelHeight) * 4;
    e.sprite = std::move(sprite);
    e.lastUse = ++useClock_;
}

std::shared_ptr<const Sprite> SpriteLoader::Load(std::string_view path, float pixelsPerUnit) {
    // Written as a negated test so that NaN fails it too.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = SvgPixelsPerUnit;
    std::string key = Key(path, pixelsPerUnit);
    {
        std::lock_guard lock(mutex_);
        if (auto cached = CachedLocked(key)) return cached;
    }
    const auto start = std::chrono::steady_clock::now();
    // With keepBroken the source is kept even for broken art, so Build has something to draw the
    // placeholder from and the file is not read again on the next call.
    std::shared_ptr<Source> source = SourceFor(path, LogFor(path), true);
    auto sprite = std::make_shared<Sprite>(Build(path, pixelsPerUnit, *source));
    // Called with mutex_ free. The time includes reading the file when this call was the first to
    // need it.
    if (rasterListener_) rasterListener_(*sprite, MillisecondsSince(start));
    std::lock_guard lock(mutex_);
    // Replaces an entry that another thread added meanwhile; whoever holds the earlier sprite
    // keeps it alive through their pointer.
    KeepLocked(cache_[std::move(key)], sprite);
    return sprite;
}

std::shared_ptr<const Sprite> SpriteLoader::Request(std::string_view path, float pixelsPerUnit, bool& exact) {
    exact = true;
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = SvgPixelsPerUnit;
    std::string key = Key(path, pixelsPerUnit);
    {
        std::unique_lock lock(mutex_);
        if (auto cached = CachedLocked(key)) return cached;
        // Paths in loadAtOnce_ failed quietly in the background; they fall through to Load, which
        // reports them and gives the placeholder.
        if (!loadAtOnce_.contains(path)) {
            exact = false;
            // A waiting sprite is asked for again and again; queued_ lets only the first request
            // for a key add a job.
            if (queued_.insert(key).second) {
                jobs_.push_back({key, std::string(path), pixelsPerUnit});
                if constexpr (kHasThreads) {
                    if (!rasterThread_.joinable()) rasterThread_ = std::thread([this] { RasterThread(); });
                    wake_.notify_one();
                } else {
                    // One picture a piece: the frame loop spreads them over the frames.
                    std::erase_if(rasterPieces_, [](const Lane& l) { return l.done(); });
                    // A piece takes whichever job is at the front, not necessarily the one just
                    // added; with one piece per job the queue still empties. A piece that finds
                    // the queue empty does nothing.
                    rasterPieces_.emplace_back([this] {
                        std::unique_lock inner(mutex_);
                        RunJobLocked(inner);
                    });
                }
            }
            // Meanwhile the nearest density there is: keys of one path sit together, "path@...".
            const std::string prefix = std::string(path) + "@";
            std::shared_ptr<Sprite> above, below;
            for (auto it = cache_.lower_bound(prefix); it != cache_.end() && it->first.starts_with(prefix); ++it) {
                const auto& s = it->second.sprite;
                const float ppu = s->pixelsPerUnitAsked;
                // The least density at or above the one asked for is preferred, as shrinking keeps
                // detail; else the greatest below. With 50, 100 and 200 cached, a request for 120
                // gets 200; with only 50 and 100, it gets 100.
                if (ppu >= pixelsPerUnit) {
                    if (!above || ppu < above->pixelsPerUnitAsked) above = s;
                } else if (!below || ppu > below->pixelsPerUnitAsked) {
                    below = s;
                }
            }
            return above ? above : below;
        }
    }
    // Reached only after the lock's scope has ended: Load locks mutex_ itself, and a std::mutex
    // cannot be locked twice by one thread.
    return Load(path, pixelsPerUnit);
}

void SpriteLoader::RasterThread() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Tested before the queue is served, so stopping does not wait for the remaining jobs.
        if (stopping_) return;
        RunJobLocked(lock);
    }
}

// Enters and returns with the lock held, but lets it go while reading and drawing, so anything
// read under it before the call may have changed afterwards.
void SpriteLoader::RunJobLocked(std::unique_lock<std::mutex>& lock) {
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set before unlocking: the queue may now be empty while a picture is still being drawn, and
    // WaitForRasters and Clear must not take that for finished.
    rasterBusy_ = true;
    lock.unlock();
    // Quietly, as Prepare: art with something to say about it is loaded by the main thread,
    // which says it.
    std::shared_ptr<Source> source = SourceFor(job.path, quiet_, false);
    std::shared_ptr<Sprite> sprite;
    if (source && source->ok && !source->complained)
        sprite = std::make_shared<Sprite>(Build(job.path, job.pixelsPerUnit, *source));
    lock.lock();
    if (sprite) {
        // If Load or Adopt stored this key meanwhile, that sprite stays and this raster is
        // dropped.
        if (auto [it, added] = cache_.try_emplace(job.key); added) KeepLocked(it->second, std::move(sprite));
    } else {
        loadAtOnce_.insert(job.path);
    }
    // Erased under the same lock that stored the result, so a Request finds either the job or its
    // outcome and does not queue the picture twice.
    queued_.erase(job.key);
    rasterBusy_ = false;
    if (jobs_.empty()) idle_.notify_all();
}

void SpriteLoader::WaitForRasters() {
    if constexpr (!kHasThreads) {
        // The pieces come first: without a raster thread nothing else would empty the queue, and
        // the wait below would not end.
        for (Lane& piece : rasterPieces_) piece.join();
        rasterPieces_.clear();
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !rasterBusy_; });
}

size_t SpriteLoader::pendingRasters() const {
    std::lock_guard lock(mutex_);
    // queued_ also counts the job being drawn, which has already left jobs_.
    return queued_.size();
}

// Builds a sprite without storing it; it enters the cache when handed to Adopt. Null means there
// is nothing to adopt: a bad density, a sprite already cached, or art that cannot be read.
std::shared_ptr<Sprite> SpriteLoader::Prepare(std::string_view path, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return nullptr;
    {
        std::lock_guard lock(mutex_);
        if (cache_.contains(Key(path, pixelsPerUnit))) return nullptr;
    }
    // Quietly: what is wrong with the art is said once, by the main thread's Load.
    std::shared_ptr<Source> source = SourceFor(path, quiet_, false);
    if (!source || !source->ok) return nullptr;
    return std::make_shared<Sprite>(Build(path, pixelsPerUnit, *source));
}

void SpriteLoader::Adopt(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    std::lock_guard lock(mutex_);
    // Keyed by the density asked for, not by pixelsPerUnit, which Build lowers for large art;
    // otherwise Load would not find it under its own key.
    auto [it, added] = cache_.try_emplace(Key(sprite->path, sprite->pixelsPerUnitAsked));
    if (added) KeepLocked(it->second, std::move(sprite));
}

TextureId SpriteLoader::Upload(const Sprite& sprite, RenderDevice& device) {
    if (TextureId found = device.FindTexture(sprite.textureKey)) return found;
    // Every sprite is made here, never const: the pixels are ours to let go of.
    Sprite& own = const_cast<Sprite&>(sprite);
    // Empty pixels here mean the sprite was uploaded before and the device no longer has its
    // texture, so they are drawn again at the same size.
    if (own.image.empty()) {
        const auto start = std::chrono::steady_clock::now();
        std::shared_ptr<Source> source = SourceFor(own.path, quiet_, true);
        own.image = Pixels(own, *source);
        if (rasterListener_) rasterListener_(own, MillisecondsSince(start));
    }
    TextureId made = device.CreateTexture(own.textureKey, own.image);
    // Let go of only once the texture exists; after a failed creation the pixels stay for the next
    // try.
    if (made) release_.Release(own.image);
    return made;
}

bool SpriteLoader::HoldsTextureKey(std::string_view textureKey) const {
    std::lock_guard lock(mutex_);
    // A full scan, because the cache is keyed by density and texture keys are made from the pixel
    // size.
    for (const auto& entry : cache_)
        if (entry.second.sprite->textureKey == textureKey) return true;
    return false;
}

size_t SpriteLoader::Trim(std::vector<std::string>& textureKeys) {
    std::lock_guard lock(mutex_);
    size_t total = 0;
    std::vector<std::map<std::string, Entry, std::less<>>::iterator> unheld;
    // What is drawn now stays whatever it takes; the budget is for the rest.
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->second.sprite.use_count() == 1 && (keepFrom_ == 0 || it->second.lastUse < keepFrom_)) {
            // A use count of one means the cache alone holds the sprite. Only such entries count
            // towards the budget, and those used since keepFrom_ are spared unless it is 0.
            total += it->second.bytes;
            unheld.push_back(it);
        }
    if (total <= budgetBytes_) return 0;
    // The largest first (backgrounds, overlays: a few of them are most of the bytes), then the
    // least recently used: the many small pictures a run shows again and again (icons, stars at
    // each step of their animations) stay, and are not rasterised on every visit.
    std::sort(unheld.begin(), unheld.end(), [](auto a, auto b) {
        if (a->second.bytes != b->second.bytes) return a->second.bytes > b->second.bytes;
        return a->second.lastUse < b->second.lastUse;
    });
    std::vector<std::string> gone;
    size_t released = 0;
    for (auto it : unheld) {
        // With a budget of 10 MB and unheld sprites of 8, 5 and 1 MB, the 8 goes, 6 remain and the
        // loop stops.
        if (total <= budgetBytes_) break;
        total -= it->second.bytes;
        // Copied before the sprite may be moved away below. Erasing a map entry leaves the other
        // iterators in unheld valid.
        gone.push_back(it->second.sprite->textureKey);
        // Pixels never uploaded (prepared and not shown) are let go of off the frame.
        const Image& pixels = it->second.sprite->image;
        if (size_t(pixels.pitch()) * size_t(pixels.height()) >= BackgroundRelease::MinBytes)
            release_.Release(std::move(it->second.sprite));
        cache_.erase(it);
        ++released;
    }
    // Two densities a hair apart can come out at one pixel size and so share a texture key: a key
    // that a kept sprite still has stays on the device.
    for (const auto& entry : cache_) std::erase(gone, entry.second.sprite->textureKey);
    textureKeys.insert(textureKeys.end(), gone.begin(), gone.end());
    // Counts sprites, which can be more than the keys handed back when a key is still in use.
    return released;
}

size_t SpriteLoader::ReleaseUnused(std::vector<std::string>& textureKeys) {
    const size_t budget = budgetBytes_;
    // With no budget Trim drops every sprite it may drop; those still held or spared by keepFrom_
    // stay.
    budgetBytes_ = 0;
    size_t released = Trim(textureKeys);
    budgetBytes_ = budget;
    return released;
}

void SpriteLoader::Clear() {
    std::unique_lock lock(mutex_);
    jobs_.clear();
    // A raster in progress would store its sprite after the cache was emptied, so it is waited
    // for; the wait frees the mutex so that it can finish. reported_ is left alone, so art already
    // reported stays quiet when read again.
    idle_.wait(lock, [this] { return !rasterBusy_; });
    queued_.clear();
    loadAtOnce_.clear();
    cache_.clear();
    sources_.clear();
}

size_t SpriteLoader::cachedCount() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

size_t SpriteLoader::cachedBytes() const {
    std::lock_guard lock(mutex_);
    size_t total = 0;
    // Counts held sprites as well, so the sum can exceed the budget even just after Trim.
    for (const auto& [key, e] : cache_) total += e.bytes;
    return total;
}

int64_t SpriteLoader::rasterisedCount() const {
    std::lock_guard lock(mutex_);
    return rasterised_;
}

const SpriteLoader::Info& SpriteLoader::Measure(std::string_view path) {
    // The reference points into the stored source and holds until Clear.
    return SourceFor(path, LogFor(path), true)->info;
}

Log& SpriteLoader::LogFor(std::string_view path) {
    std::lock_guard lock(mutex_);
    return reported_.contains(path) ? quiet_ : *log_;
}

// Does not return null: broken art comes back with ok false. The caller must not hold mutex_,
// which is locked here and again in ReadInfo. Without keepBroken, art with anything to report is
// returned but not stored, so a later call with keepBroken reads it again and reports it.
std::shared_ptr<SpriteLoader::Source> SpriteLoader::SourceFor(std::string_view path, Log& log, bool keepBroken) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = sources_.find(path); it != sources_.end()) return it->second;
    }
    auto source = std::make_shared<Source>();
    if (!ReadInfo(path, *source, log, keepBroken)) {
        source->ok = false;
        source->info = Info{{1, 1}, {0.5f, 0.5f}, true};
        if (!keepBroken) return source;
    } else {
        source->ok = true;
        // What a loader thread found to say is said by the main thread, which reads it again.
        if (source->complained && !keepBroken) return source;
    }
    std::lock_guard lock(mutex_);
    // A loader thread may have read it meanwhile: keep the first.
    return sources_.try_emplace(std::string(path), std::move(source)).first->second;
}

// Fills out and returns whether the art can be drawn. With report, a path that had something wrong
// is remembered, and LogFor then gives the quiet log for it.
bool SpriteLoader::ReadInfo(std::string_view path, Source& out, Log& log, bool report) {
    Info& info = out.info;
    auto fail = [&] {
        if (report) {
            std::lock_guard lock(mutex_);
            reported_.emplace(path);
        }
        return false;
    };
    if (!IsResourcePath(path)) {
        log.Error(Format("Sprite path '", path, "' is not a resource path (Folder/Name)"));
        return fail();
    }
    std::string file = Resolve(path);
    if (file.empty()) {
        log.Error(Format("Sprite '", path, "' not found (no ", path, ".svg or ", path, ".json in ",
                         resourcesDir_, ")"));
        return fail();
    }
    if (!file.ends_with(".svg")) {
        out.shape = ShapeSprite::Load(file, log);
        if (!out.shape.ok()) return fail();
        info.size = out.shape.size();
        info.pivot = out.shape.pivot();
        return true;
    }
    // The document keeps the log for what goes wrong when drawing: the long-lived one, quiet once
    // the path has been reported.
    out.svg.emplace(file, &log == log_ ? *log_ : quiet_);
    if (!out.svg->ok()) return fail();
    Vec2 intrinsic = out.svg->intrinsicSize();
    // An SVG twice SvgPixelsPerUnit wide is 2 units wide; a data-size attribute, read below,
    // overrides this.
    if (intrinsic.x > 0 && intrinsic.y > 0) info.size = intrinsic / SvgPixelsPerUnit;
    Vec2 v;
    // A bad attribute is reported but the picture still draws, at its intrinsic size and centred.
    auto reported = [&] {
        // Set even when not reporting: this is how a loader thread learns to leave the art to the
        // main thread.
        out.complained = true;
        if (!report) return;
        std::lock_guard lock(mutex_);
        reported_.emplace(path);
    };
    if (auto size = out.svg->RootAttribute("data-size")) {
        if (ParsePair(*size, v) && v.x > 0 && v.y > 0) {
            info.size = v;
        } else {
            log.Error(Format("SVG '", file, "': data-size=\"", *size, "\" is not two positive numbers"));
            reported();
        }
    }
    if (auto pivot = out.svg->RootAttribute("data-pivot")) {
        // Unlike the size, a pivot may be zero, negative or beyond 1, which puts it outside the
        // picture.
        if (ParsePair(*pivot, v)) {
            info.pivot = v;
        } else {
            log.Error(Format("SVG '", file, "': data-pivot=\"", *pivot, "\" is not two numbers"));
            reported();
        }
    }
    return true;
}

Sprite SpriteLoader::Build(std::string_view path, float pixelsPerUnit, Source& source) {
    Sprite sprite;
    sprite.path = std::string(path);
    sprite.pixelsPerUnitAsked = pixelsPerUnit;
    if (!source.ok) {
        sprite.size = {1, 1};
        sprite.pivot = {0.5f, 0.5f};
        // The placeholder is one unit square, so its side equals its density: 100 gives 100
        // pixels, while 1000 is held to 256.
        int side = std::clamp(static_cast<int>(std::lround(pixelsPerUnit)), 8, 256);
        sprite.pixelWidth = sprite.pixelHeight = side;
        sprite.pixelsPerUnit = static_cast<float>(side);
        sprite.placeholder = true;
        sprite.textureKey = RenderDevice::TextureKey(sprite.path, side, side);
        sprite.image = Pixels(sprite, source);
        return sprite;
    }
    sprite.size = source.info.size;
    sprite.pivot = source.info.pivot;

    float ppu = pixelsPerUnit;
    float longest = std::max(sprite.size.x, sprite.size.y) * ppu;
    // Lowering the density rather than one side keeps the proportions: a longest side of twice
    // MaxSide halves both.
    if (longest > MaxSide) ppu *= MaxSide / longest;
    // At least one pixel: a side of 0.001 units at density 100 would otherwise round to 0.
    sprite.pixelWidth = std::clamp(static_cast<int>(std::lround(sprite.size.x * ppu)), 1, MaxSide);
    sprite.pixelHeight = std::clamp(static_cast<int>(std::lround(sprite.size.y * ppu)), 1, MaxSide);
    sprite.pixelsPerUnit = ppu;
    if (!source.svg) {
        // A way along which nothing changes needs only a few pixels: a screen-sized veil or a
        // scene-wide sky need not take megabytes.
        const ShapeSprite::Uniformity u = source.shape.UniformAxes();
        // A plain 800 x 600 panel becomes 4 x 4, and a sky that varies only upwards 4 x 600.
        // pixelsPerUnit is not changed, so the world size must be taken from size and not worked
        // out from the pixels.
        if (u.alongX) sprite.pixelWidth = std::min(sprite.pixelWidth, kUniformSide);
        if (u.alongY) sprite.pixelHeight = std::min(sprite.pixelHeight, kUniformSide);
    }
    // Made after the sides are final, so densities that end at the same pixel size share one
    // texture.
    sprite.textureKey = RenderDevice::TextureKey(sprite.path, sprite.pixelWidth, sprite.pixelHeight);
    sprite.image = Pixels(sprite, source);
    return sprite;
}

Image SpriteLoader::Pixels(const Sprite& sprite, Source& source) {
    if (!source.ok || sprite.placeholder) return Image::Placeholder(sprite.pixelWidth, sprite.pixelHeight);
    {
        std::lock_guard lock(mutex_);
        // Counts each drawing, including one repeated for a lost texture, but not placeholders.
        ++rasterised_;
    }
    // One document is drawn by one thread at a time, while different ones can be drawn side by
    // side. mutex_ has been let go by now, so a long drawing does not hold up the cache.
    std::lock_guard drawing(source.drawing);
    return source.svg ? source.svg->Rasterize(sprite.pixelWidth, sprite.pixelHeight)
                      : source.shape.Rasterize(sprite.pixelWidth, sprite.pixelHeight);
}

}  // namespace engine
