// Finds sprite resources by path ("MoodIcons/HeartIcon") and rasterises them at the screen's density.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

class Log;

// "Folder/Name" resolves to <resources>/Folder/Name.svg, else <resources>/Folder/Name.json (a shape
// sprite, see ShapeSprite.h).
//
// An SVG's size in world units is its intrinsic size over SvgPixelsPerUnit unless the root element
// says otherwise; its pivot is the centre unless said otherwise:
//     <svg ... data-size="2 1.5" data-pivot="0.5 0">
//
// Sprites are rasterised at pixelsPerUnit (the camera's screen pixels per world unit, so art is
// drawn 1:1) and cached by path and density. Missing or broken art logs one "ERROR: " line per path
// and gives a placeholder sprite (magenta and white, one unit square) that is cached like the rest.
// Main thread only (the cache is not locked); SvgRasterizer and ShapeSprite themselves are safe on
// a loader thread.
class SpriteLoader {
public:
    static constexpr float SvgPixelsPerUnit = 100;
    // Longest side of a rasterised sprite; larger requests are drawn at a lower density.
    static constexpr int MaxSide = 4096;

    SpriteLoader(std::string resourcesDir, Log& log);

    std::shared_ptr<const Sprite> Load(std::string_view path, float pixelsPerUnit);

    // The file a path resolves to; empty when there is none or the path is not a resource path
    // (absolute, "..", backslashes).
    std::string Resolve(std::string_view path) const;
    static bool IsResourcePath(std::string_view path);

    void Clear() { cache_.clear(); }
    size_t cachedCount() const { return cache_.size(); }
    const std::string& resourcesDir() const { return resourcesDir_; }

private:
    Sprite Build(std::string_view path, float pixelsPerUnit);

    std::string resourcesDir_;
    Log* log_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache_;
};

}  // namespace engine
