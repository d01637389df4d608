// The on-screen backend: an SDL2 window with an accelerated renderer (software as a fallback).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/backend/SdlRenderDevice.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Grove";
    int width = 1280;  // in window points; the drawable is larger on a high-density screen
    int height = 800;
    bool fullscreen = false;
    bool vsync = true;
    bool forceSoftware = false;
};

class SdlWindowDevice : public SdlRenderDevice {
public:
    // Nothing, with an "ERROR: " line, when there is no display or no renderer at all.
    static std::unique_ptr<SdlWindowDevice> Create(const WindowOptions& options, Log& log);
    // Whether SDL's video starts here with a driver that shows something, i.e. a display server
    // answers; a display variable naming no server makes SDL fall back to one that shows nothing.
    static bool DisplayAnswers();
    ~SdlWindowDevice() override;
    SdlWindowDevice(const SdlWindowDevice&) = delete;
    SdlWindowDevice& operator=(const SdlWindowDevice&) = delete;

    float pixelDensity() const override;
    // Window size in points (what mouse positions are measured in).
    void WindowSize(int& width, int& height) const;
    // SDL's id for this window, to pick its events out of the queue.
    uint32_t windowId() const;
    void SetFullscreen(bool fullscreen);

    // A window's back buffer is gone once shown, so frames are kept only when asked for.
    void SetCaptureFrames(bool capture) { captureFrames_ = capture; }
    Image ReadPixels() override { return lastFrame_; }

protected:
    void Present() override;

private:
    explicit SdlWindowDevice(Log& log) : SdlRenderDevice(log) {}

    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    bool captureFrames_ = false;
    Image lastFrame_;
};

}  // namespace engine
