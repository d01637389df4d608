// Drawing without a display: SDL's software renderer on a surface (headless runs and tests).
#pragma once

#include "engine/render/backend/SdlRenderDevice.h"

struct SDL_Surface;

namespace engine {

// Needs no video driver. ReadPixels() and SavePng() give the last finished frame.
class OffscreenDevice : public SdlRenderDevice {
public:
    // pixelDensity only answers pixelDensity(), for code that sizes art by it.
    OffscreenDevice(int width, int height, Log& log, float pixelDensity = 1.0f);
    ~OffscreenDevice() override;
    OffscreenDevice(const OffscreenDevice&) = delete;
    OffscreenDevice& operator=(const OffscreenDevice&) = delete;

    // False when the surface or renderer could not be made (logged); draws are then ignored.
    bool ok() const { return attached(); }
    float pixelDensity() const override { return pixelDensity_; }

protected:
    void Present() override;

private:
    SDL_Surface* surface_ = nullptr;
    float pixelDensity_;
};

}  // namespace engine
