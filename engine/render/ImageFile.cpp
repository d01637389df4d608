/*
 * Moves pixels between Image and SDL surfaces. Both directions use SDL_PIXELFORMAT_RGBA32, whose
 * bytes are R, G, B, A on any endianness, so no channel swapping is needed.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool SavePng(const Image& image, const std::string& path, Log& log) {
    if (image.empty()) {
        log.Error(Format("Cannot save an empty image to '", path, "'"));
        return false;
    }
    // The surface borrows the image's pixels; IMG_SavePNG only reads them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(image.data()), image.width(), image.height(),
                                           32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log.Error(Format("Cannot save '", path, "': ", SDL_GetError()));
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    // Frees only the surface, not the borrowed pixels, and runs before the result is checked so
    // that both outcomes release it.
    SDL_FreeSurface(surface);
    if (rc != 0) {
        log.Error(Format("Cannot save '", path, "': ", IMG_GetError()));
        return false;
    }
    return true;
}

std::optional<Image> LoadImageFile(const std::string& path, Log& log) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log.Error(Format("Cannot read image '", path, "': ", IMG_GetError()));
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the original can go whether or not it succeeded.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log.Error(Format("Cannot convert image '", path, "': ", SDL_GetError()));
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    // Some SDL surfaces, such as RLE-encoded ones, need locking before their pixels may be read.
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because SDL may pad its rows, making rgba->pitch larger than the
        // image's width * 4.
        std::memcpy(image.Row(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(image.pitch()));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
