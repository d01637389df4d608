#include "engine/render/SpriteLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// "0.5 0" or "0.5,0".
bool ParsePair(const std::string& text, Vec2& out) {
    float x = 0, y = 0;
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    if (std::sscanf(spaced.c_str(), "%f %f", &x, &y) != 2 || !std::isfinite(x) || !std::isfinite(y))
        return false;
    out = {x, y};
    return true;
}

}  // namespace

SpriteLoader::SpriteLoader(std::string resourcesDir, Log& log)
    : resourcesDir_(std::move(resourcesDir)), log_(&log) {
    quiet_.SetEchoToStderr(false);
    quiet_.SetSink([](std::string_view) {});
}

bool SpriteLoader::IsResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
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
    for (const char* extension : {".svg", ".json"}) {
        std::string file = resourcesDir_ + "/" + std::string(path) + extension;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::shared_ptr<const Sprite> SpriteLoader::Load(std::string_view path, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = SvgPixelsPerUnit;
    // Densities a hair apart share one raster.
    std::string key = Format(path, "@", std::lround(pixelsPerUnit * 100));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto sprite = std::make_shared<const Sprite>(Build(path, pixelsPerUnit));
    cache_.emplace(std::move(key), sprite);
    return sprite;
}

size_t SpriteLoader::ReleaseUnused(std::vector<std::string>& textureKeys) {
    std::vector<std::string> gone;
    size_t released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.use_count() == 1) {
            gone.push_back(it->second->textureKey);
            it = cache_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    // Two densities a hair apart can come out at one pixel size and so share a texture key: a key
    // that a kept sprite still has stays on the device.
    for (const auto& entry : cache_) std::erase(gone, entry.second->textureKey);
    textureKeys.insert(textureKeys.end(), gone.begin(), gone.end());
    return released;
}

const SpriteLoader::Info& SpriteLoader::Measure(std::string_view path) {
    if (auto it = measured_.find(path); it != measured_.end()) return it->second;
    Info info;
    std::optional<SvgRasterizer> svg;
    ShapeSprite shape;
    if (!ReadInfo(path, info, svg, shape)) info = Info{{1, 1}, {0.5f, 0.5f}, true};
    return measured_.emplace(std::string(path), info).first->second;
}

Log& SpriteLoader::LogFor(std::string_view path) {
    return reported_.contains(path) ? quiet_ : *log_;
}

bool SpriteLoader::ReadInfo(std::string_view path, Info& info, std::optional<SvgRasterizer>& svg,
                            ShapeSprite& shape) {
    Log& log = LogFor(path);
    auto fail = [&] {
        reported_.emplace(path);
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
        shape = ShapeSprite::Load(file, log);
        if (!shape.ok()) return fail();
        info.size = shape.size();
        info.pivot = shape.pivot();
        return true;
    }
    svg.emplace(file, log);
    if (!svg->ok()) return fail();
    Vec2 intrinsic = svg->intrinsicSize();
    if (intrinsic.x > 0 && intrinsic.y > 0) info.size = intrinsic / SvgPixelsPerUnit;
    Vec2 v;
    // A bad attribute is reported but the picture still draws, at its intrinsic size and centred.
    if (auto size = svg->RootAttribute("data-size")) {
        if (ParsePair(*size, v) && v.x > 0 && v.y > 0) {
            info.size = v;
        } else {
            log.Error(Format("SVG '", file, "': data-size=\"", *size, "\" is not two positive numbers"));
            reported_.emplace(path);
        }
    }
    if (auto pivot = svg->RootAttribute("data-pivot")) {
        if (ParsePair(*pivot, v)) {
            info.pivot = v;
        } else {
            log.Error(Format("SVG '", file, "': data-pivot=\"", *pivot, "\" is not two numbers"));
            reported_.emplace(path);
        }
    }
    return true;
}

Sprite SpriteLoader::Build(std::string_view path, float pixelsPerUnit) {
    Sprite sprite;
    sprite.path = std::string(path);
    Info info;
    std::optional<SvgRasterizer> svg;
    ShapeSprite shape;
    if (!ReadInfo(path, info, svg, shape)) {
        sprite.size = {1, 1};
        sprite.pivot = {0.5f, 0.5f};
        int side = std::clamp(static_cast<int>(std::lround(pixelsPerUnit)), 8, 256);
        sprite.image = Image::Placeholder(side, side);
        sprite.pixelsPerUnit = static_cast<float>(side);
        sprite.placeholder = true;
        sprite.textureKey = RenderDevice::TextureKey(sprite.path, side, side);
        return sprite;
    }
    sprite.size = info.size;
    sprite.pivot = info.pivot;

    float ppu = pixelsPerUnit;
    float longest = std::max(sprite.size.x, sprite.size.y) * ppu;
    if (longest > MaxSide) ppu *= MaxSide / longest;
    int w = std::clamp(static_cast<int>(std::lround(sprite.size.x * ppu)), 1, MaxSide);
    int h = std::clamp(static_cast<int>(std::lround(sprite.size.y * ppu)), 1, MaxSide);
    sprite.image = svg ? svg->Rasterize(w, h) : shape.Rasterize(w, h);
    sprite.pixelsPerUnit = ppu;
    sprite.textureKey = RenderDevice::TextureKey(sprite.path, w, h);
    return sprite;
}

}  // namespace engine
