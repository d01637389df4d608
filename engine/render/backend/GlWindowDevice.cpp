#include "engine/render/backend/GlWindowDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Two thirds across and down: under half the pixels, still crisp enough for flat art.
constexpr float kSoftwareRenderScale = 0.67f;
}  // namespace

std::unique_ptr<GlWindowDevice> GlWindowDevice::Create(const WindowOptions& options, Log& log,
                                                       std::string& why) {
    std::unique_ptr<GlWindowDevice> device(new GlWindowDevice(log));
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = Format("no video: ", SDL_GetError());
        return nullptr;
    }
    device->videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
        why = "no display server answered (SDL chose its \"" + name + "\" video driver)";
        return nullptr;
    }
    // GLES 2.0 is what phones, tablets and browsers have; a desktop's GL offers it too. The
    // window needs neither depth nor stencil: the device draws its frame in a layer of its own,
    // which has the stencil that cuts masks, and composes it into the window in one pass (a
    // software GL fills a framebuffer that has a stencil several times slower).
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto open = [&] {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
    };
    device->window_ = open();
    if (!device->window_) {
        why = Format("no GL window: ", SDL_GetError());
        return nullptr;
    }
    device->context_ = SDL_GL_CreateContext(device->window_);
    if (!device->context_) {
        why = Format("no OpenGL ES 2.0 context: ", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(device->window_, static_cast<SDL_GLContext>(device->context_));
    // Frames paced by the display where it can; a late frame then tears rather than waiting.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    if (!device->Attach([](const char* fn) { return SDL_GL_GetProcAddress(fn); })) {
        why = "the GL context cannot run the device's shaders (see the error above)";
        return nullptr;
    }
    // A GL that fills pixels in software (Mesa's llvmpipe, SwiftShader) spends several ms on every
    // full screen of pixels: it draws the frame smaller. GROVE_RENDER_SCALE sets the share by hand.
    const std::string& gpu = device->description();
    bool softwareGl = false;
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"})
        softwareGl = softwareGl || gpu.find(name) != std::string::npos;
    const char* askedScale = std::getenv("GROVE_RENDER_SCALE");
    const bool byHand = askedScale && *askedScale;
    device->SetRenderScale(byHand ? std::strtof(askedScale, nullptr) : softwareGl ? kSoftwareRenderScale : 1.0f);
    device->SetSeparateStencil(softwareGl);
    if (device->renderScale() < 1)
        log.Info(Format("renderer: frames drawn at ", std::lround(device->renderScale() * 100),
                        "% of the window's size and scaled up (",
                        byHand ? "GROVE_RENDER_SCALE" : "the GL fills pixels in software", ")"));
    const Uint64 start = SDL_GetPerformanceCounter();
    device->WarmUp();
    log.Debug(Format("GL device warmed up in ",
                     static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency()),
                     " ms"));
    return device;
}

GlWindowDevice::~GlWindowDevice() {
    if (context_ && window_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    Detach();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindowDevice::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

float GlWindowDevice::pixelDensity() const {
    int points = 0, ignored = 0;
    if (window_) SDL_GetWindowSize(window_, &points, &ignored);
    return points > 0 ? static_cast<float>(width()) / points : 1.0f;
}

void GlWindowDevice::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

uint32_t GlWindowDevice::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

void GlWindowDevice::SetFullscreen(bool fullscreen) {
    if (window_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GlWindowDevice::Present() {
    // Read only when screenshots were asked for: a read waits for the GPU.
    if (captureFrames_) lastFrame_ = ReadOutput();
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
