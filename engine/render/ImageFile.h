// Reading pictures from files and writing PNGs (frame captures, art helpers, tests).
#pragma once

#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class Log;

// Writes the image as a PNG (straight alpha, as stored). False, with an "ERROR: " line naming the
// file, when it cannot be written; an empty image is refused the same way.
bool SavePng(const Image& image, const std::string& path, Log& log);

// Reads any picture SDL_image understands (PNG, JPEG, ...) into straight-alpha RGBA8.
// Nothing, with an "ERROR: " line, when the file is missing or unreadable.
std::optional<Image> LoadImageFile(const std::string& path, Log& log);

}  // namespace engine
