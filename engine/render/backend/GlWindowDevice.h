// A window drawn through OpenGL ES 2.0: SDL's window with a GL ES context (WebGL 1 in a browser).
// The window and its context are made here and nowhere else.
#pragma once

#include <memory>
#include <string>

#include "engine/render/backend/GlRenderDevice.h"
#include "engine/render/backend/WindowDevice.h"

struct SDL_Window;

namespace engine {

class GlWindowDevice : public GlRenderDevice, public WindowDevice {
public:
    // Nothing when no GL ES 2.0 context can be had; `why` then says what failed.
    static std::unique_ptr<GlWindowDevice> Create(const WindowOptions& options, Log& log, std::string& why);
    ~GlWindowDevice() override;
    GlWindowDevice(const GlWindowDevice&) = delete;
    GlWindowDevice& operator=(const GlWindowDevice&) = delete;

    RenderDevice& device() override { return *this; }
    float pixelDensity() const override;
    void WindowSize(int& width, int& height) const override;
    uint32_t windowId() const override;
    void SetFullscreen(bool fullscreen) override;
    void SetCaptureFrames(bool capture) override { captureFrames_ = capture; }
    Image ReadPixels() override { return lastFrame_; }

protected:
    void DrawableSize(int& width, int& height) const override;
    void Present() override;

private:
    explicit GlWindowDevice(Log& log) : GlRenderDevice(log) {}

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool captureFrames_ = false;
    Image lastFrame_;
};

}  // namespace engine
