// Finds sprite resources by path ("MoodIcons/HeartIcon") and rasterises them at the screen's density.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ShapeSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgRasterizer.h"

namespace engine {

// "Folder/Name" resolves to <resources>/Folder/Name.svg, else <resources>/Folder/Name.json (a shape
// sprite, see ShapeSprite.h).
//
// An SVG's size in world units is its intrinsic size over SvgPixelsPerUnit unless the root element
// says otherwise; its pivot is the centre unless said otherwise:
//     <svg ... data-size="2 1.5" data-pivot="0.5 0">
//
// Sprites are rasterised at pixelsPerUnit (the camera's screen pixels per world unit, so art is
// drawn 1:1) and cached by path and density. Missing or broken art logs one "ERROR: " line per path
// (whatever the density, and whether it was loaded or only measured) and gives a placeholder sprite
// (magenta and white, one unit square) that is cached like the rest.
// Main thread only (the cache is not locked); SvgRasterizer and ShapeSprite themselves are safe on
// a loader thread.
class SpriteLoader {
public:
    static constexpr float SvgPixelsPerUnit = 100;
    // Longest side of a rasterised sprite; larger requests are drawn at a lower density.
    static constexpr int MaxSide = 4096;

    SpriteLoader(std::string resourcesDir, Log& log);

    std::shared_ptr<const Sprite> Load(std::string_view path, float pixelsPerUnit);

    // A sprite's size and pivot without rasterising it (bounds need them before anything is drawn).
    struct Info {
        Vec2 size{1, 1};
        Vec2 pivot{0.5f, 0.5f};
        bool placeholder = false;
    };
    const Info& Measure(std::string_view path);

    // The file a path resolves to; empty when there is none or the path is not a resource path
    // (absolute, "..", backslashes).
    std::string Resolve(std::string_view path) const;
    static bool IsResourcePath(std::string_view path);

    // Drops the sprites no one holds any more (a scene that went took its renderers with it) and
    // appends their texture keys, for the device to let go of too. Returns how many went.
    size_t ReleaseUnused(std::vector<std::string>& textureKeys);

    void Clear() {
        cache_.clear();
        measured_.clear();
    }
    size_t cachedCount() const { return cache_.size(); }
    const std::string& resourcesDir() const { return resourcesDir_; }

private:
    Sprite Build(std::string_view path, float pixelsPerUnit);
    // Reads the file behind path far enough to know its size and pivot; false (logged) when it is
    // missing or broken. svg or shape keeps the parsed file for rasterising.
    bool ReadInfo(std::string_view path, Info& info, std::optional<SvgRasterizer>& svg, ShapeSprite& shape);
    // The log for path: the quiet one once path has been reported.
    Log& LogFor(std::string_view path);

    std::string resourcesDir_;
    Log* log_;
    Log quiet_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache_;
    std::map<std::string, Info, std::less<>> measured_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
