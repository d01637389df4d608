// What the app asks of an on-screen device beside drawing, whichever device draws the window, and
// the one place that picks that device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderDevice.h"

namespace engine {

class Log;

struct WindowOptions {
    std::string title = "Grove";
    int width = 1280;  // in window points; the drawable is larger on a high-density screen
    int height = 800;
    bool fullscreen = false;
    bool vsync = true;
    bool forceSoftware = false;  // SDL's device only: its software renderer
};

class WindowDevice {
public:
    virtual ~WindowDevice() = default;
    virtual RenderDevice& device() = 0;
    // Window size in points (what mouse positions are measured in).
    virtual void WindowSize(int& width, int& height) const = 0;
    // SDL's id for this window, to pick its events out of the queue.
    virtual uint32_t windowId() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    // A window's back buffer is gone once shown, so frames are kept for ReadPixels only when
    // asked for.
    virtual void SetCaptureFrames(bool capture) = 0;
};

// Which device draws a window: "gl" (OpenGL ES 2.0), "sdl" (SDL's renderer, accelerated where it
// can be), "software" (SDL's software renderer); Best tries them in that order.
enum class RendererChoice { Best, Gl, Sdl, Software };
bool ParseRendererChoice(std::string_view text, RendererChoice& out);
const char* RendererChoiceName(RendererChoice choice);

// Opens the window with the chosen device, else the next that opens when the choice is Best; logs
// which one draws and why. Nothing when no window can be had.
std::unique_ptr<WindowDevice> OpenWindowDevice(const WindowOptions& options, RendererChoice choice, Log& log);

}  // namespace engine
