/*
 * Renders into a memory surface through SDL's software renderer, with no window. If either
 * creation step fails, the constructor logs it and returns without attaching a renderer.
 */
#include "engine/render/backend/OffscreenDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

OffscreenDevice::OffscreenDevice(int width, int height, Log& log, float pixelDensity)
    : SdlRenderDevice(log), pixelDensity_(pixelDensity > 0 ? pixelDensity : 1.0f) {
    // Bounds the allocation and turns a zero or negative side into 1.
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        log.Error(Format("Cannot create a ", width, "x", height, " offscreen surface: ", SDL_GetError()));
        return;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) {
        log.Error(Format("Cannot create the offscreen renderer: ", SDL_GetError()));
        return;
    }
    Attach(renderer);
}

OffscreenDevice::~OffscreenDevice() {
    // Detach comes before the surface is freed, because the renderer draws into that surface's
    // memory.
    Detach();
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenDevice::Present() {
    SDL_RenderPresent(renderer());
}

}  // namespace engine
