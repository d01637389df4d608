/*
 * Opens an SDL window, picks a renderer for it and shows the frames the base class composes.
 * Create builds the device step by step and returns nothing at the first failed step; the
 * destructor then undoes just the steps that window_ and videoStarted_ record. Attach hands the
 * renderer to the base class, so it has to go through Detach before the window is destroyed.
 * Present is the one place that refreshes lastFrame_, the image ReadPixels returns.
 */
#include "engine/render/backend/SdlWindowDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// SDL's drivers that show nothing are a fallback unless they were asked for by name.
bool ShowsNothing(std::string* name) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    *name = driver ? driver : "";
    // With SDL_VIDEODRIVER=dummy a chosen "dummy" driver is accepted; with the variable unset the
    // same driver counts as showing nothing.
    return (*name == "offscreen" || *name == "dummy") && !(asked && *name == asked);
}
}  // namespace

bool SdlWindowDevice::DisplayAnswers() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    std::string name;
    const bool answers = !ShowsNothing(&name);
    // SDL counts starts of a subsystem, so this undoes only the probe's own start and leaves video
    // running for a device that holds it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return answers;
}

std::unique_ptr<SdlWindowDevice> SdlWindowDevice::Create(const WindowOptions& options, Log& log) {
    std::unique_ptr<SdlWindowDevice> device(new SdlWindowDevice(log));
    // Draw at the screen's real resolution where the platform would otherwise scale the window.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.Error(Format("No video: ", SDL_GetError()));
        return nullptr;
    }
    // Set before the next early return, so that the destructor balances the start from here on.
    device->videoStarted_ = true;
    // With a display that names no server SDL falls back to a driver that shows nothing; unless
    // that driver was asked for, there is no window to be had.
    if (std::string name; ShowsNothing(&name)) {
        log.Debug("No display server answered (SDL chose its \"" + name + "\" video driver)");
        return nullptr;
    }

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    device->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(1, options.width), std::max(1, options.height), flags);
    if (!device->window_) {
        log.Error(Format("Cannot open a window: ", SDL_GetError()));
        return nullptr;
    }

    SDL_Renderer* renderer = nullptr;
    if (!options.forceSoftware) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(device->window_, -1, rflags);
        if (!renderer)
            log.Debug(Format("No accelerated renderer (", SDL_GetError(), "); drawing in software"));
    }
    // Reached with null both when software was asked for and when the accelerated attempt failed.
    if (!renderer) renderer = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        log.Error(Format("Cannot create a renderer: ", SDL_GetError()));
        return nullptr;
    }
    if (!device->Attach(renderer)) return nullptr;
    return device;
}

SdlWindowDevice::~SdlWindowDevice() {
    // The renderer draws into the window, so it is freed first, and video stops last.
    Detach();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

float SdlWindowDevice::pixelDensity() const {
    int points = 0, ignored = 0;
    if (window_) SDL_GetWindowSize(window_, &points, &ignored);
    // A drawable 2560 pixels wide in a window of 1280 points gives 2.0; without a window or a
    // width it is 1.0.
    return points > 0 ? static_cast<float>(width()) / points : 1.0f;
}

void SdlWindowDevice::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

uint32_t SdlWindowDevice::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

void SdlWindowDevice::SetFullscreen(bool fullscreen) {
    if (window_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindowDevice::Present() {
    // With capture off, lastFrame_ keeps the last captured image, or stays empty if there was
    // none.
    if (captureFrames_) lastFrame_ = ReadOutput();
    SDL_RenderPresent(renderer());
}

}  // namespace engine
