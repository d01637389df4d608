// A sprite resource rasterised for the screen: pixels plus its size and pivot in world units.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct Sprite {
    std::string path;  // resource path, "Folder/Name"
    // The pixels; empty once the sprite is on a device (SpriteLoader::Upload), which keeps them.
    Image image;
    int pixelWidth = 0, pixelHeight = 0;  // the raster's size, kept when the pixels go
    Vec2 size{1, 1};            // world units
    Vec2 pivot{0.5f, 0.5f};     // fraction of the size from the bottom-left
    float pixelsPerUnit = 100;  // image pixels per world unit, as rasterised
    float pixelsPerUnitAsked = 0;  // the density it was asked for (large art is drawn lower)
    bool placeholder = false;   // the art could not be loaded; the image is the checkerboard
    std::string textureKey;     // what the device caches its texture under

    // The sprite's rectangle in its own space, the pivot at the origin (world units).
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

}  // namespace engine
