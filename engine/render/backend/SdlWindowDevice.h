// The on-screen backend: an SDL2 window with an accelerated renderer (software as a fallback).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/backend/SdlRenderDevice.h"
#include "engine/render/backend/WindowDevice.h"

struct SDL_Window;

namespace engine {

class SdlWindowDevice : public SdlRenderDevice, public WindowDevice {
public:
    // Nothing, with an "ERROR: " line, when there is no display or no renderer at all.
    static std::unique_ptr<SdlWindowDevice> Create(const WindowOptions& options, Log& log);
    // Whether SDL's video starts here with a driver that shows something, i.e. a display server
    // answers; a display variable naming no server makes SDL fall back to one that shows nothing.
    static bool DisplayAnswers();
    ~SdlWindowDevice() override;
    SdlWindowDevice(const SdlWindowDevice&) = delete;
    SdlWindowDevice& operator=(const SdlWindowDevice&) = delete;

    RenderDevice& device() override { return *this; }
    float pixelDensity() const override;
    void WindowSize(int& width, int& height) const override;
    uint32_t windowId() const override;
    void SetFullscreen(bool fullscreen) override;
    void SetCaptureFrames(bool capture) override { captureFrames_ = capture; }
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
