// The GL device without a display: an EGL context on Mesa's software GL (surfaceless, else a
// pbuffer), drawing into a texture of the device's own. libEGL is opened at run time, so a machine
// without it builds the tests and skips these.
#pragma once

#include <dlfcn.h>

#include <string>

#if __has_include(<EGL/egl.h>)
#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GROVE_TEST_HAS_EGL 1
#endif

#include "engine/render/backend/GlRenderDevice.h"

namespace engine::test {

#if GROVE_TEST_HAS_EGL

class EglGlDevice : public GlRenderDevice {
public:
    // `likeAWindow`: an output without a stencil and the stencil kept apart, as a window on a
    // software GL has them.
    EglGlDevice(int width, int height, Log& log, bool likeAWindow = false) : GlRenderDevice(log) {
        library_ = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library_) {
            why_ = "libEGL.so.1 cannot be opened (install libegl1 and libegl-mesa0)";
            return;
        }
        getProc_ = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library_, "eglGetProcAddress"));
        if (!getProc_) {
            why_ = "libEGL has no eglGetProcAddress";
            return;
        }
        if (!OpenContext()) return;
        loaderSelf_ = this;
        if (!Attach([](const char* name) { return reinterpret_cast<void*>(loaderSelf_->getProc_(name)); }, width,
                    height, !likeAWindow))
            why_ = "the GL device cannot start on this context (see its log)";
        SetSeparateStencil(likeAWindow);
    }
    ~EglGlDevice() override {
        if (display_ != EGL_NO_DISPLAY) {
            Detach();
            auto makeCurrent = Fn<PFNEGLMAKECURRENTPROC>("eglMakeCurrent");
            auto destroyContext = Fn<PFNEGLDESTROYCONTEXTPROC>("eglDestroyContext");
            auto destroySurface = Fn<PFNEGLDESTROYSURFACEPROC>("eglDestroySurface");
            makeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (context_ != EGL_NO_CONTEXT) destroyContext(display_, context_);
            if (surface_ != EGL_NO_SURFACE) destroySurface(display_, surface_);
        }
        // The display is not terminated and libEGL stays loaded: terminating unloads Mesa's
        // driver, whose small allocations of its own would then look leaked to the sanitizer,
        // and the next test's context starts faster with the driver loaded.
    }

    bool ok() const { return attached(); }
    // Why there is no device, when there is none.
    const std::string& why() const { return why_; }

private:
    template <class F>
    F Fn(const char* name) {
        return reinterpret_cast<F>(dlsym(library_, name));
    }

    bool OpenContext() {
        auto getPlatformDisplay = Fn<PFNEGLGETPLATFORMDISPLAYPROC>("eglGetPlatformDisplay");
        auto getDisplay = Fn<PFNEGLGETDISPLAYPROC>("eglGetDisplay");
        auto initialize = Fn<PFNEGLINITIALIZEPROC>("eglInitialize");
        auto bindApi = Fn<PFNEGLBINDAPIPROC>("eglBindAPI");
        auto chooseConfig = Fn<PFNEGLCHOOSECONFIGPROC>("eglChooseConfig");
        auto createContext = Fn<PFNEGLCREATECONTEXTPROC>("eglCreateContext");
        auto createPbuffer = Fn<PFNEGLCREATEPBUFFERSURFACEPROC>("eglCreatePbufferSurface");
        auto makeCurrent = Fn<PFNEGLMAKECURRENTPROC>("eglMakeCurrent");
        if (!getDisplay || !initialize || !bindApi || !chooseConfig || !createContext || !makeCurrent) {
            why_ = "libEGL lacks a core function";
            return false;
        }
        // Surfaceless needs no display server at all; a pbuffer on the default display is the
        // fallback.
        for (bool surfaceless : {true, false}) {
            EGLDisplay display = EGL_NO_DISPLAY;
            if (surfaceless && getPlatformDisplay)
                display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            else if (!surfaceless)
                display = getDisplay(EGL_DEFAULT_DISPLAY);
            EGLint major = 0, minor = 0;
            if (display == EGL_NO_DISPLAY || !initialize(display, &major, &minor)) continue;
            if (!bindApi(EGL_OPENGL_ES_API)) continue;
            const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                         EGL_SURFACE_TYPE,    surfaceless ? 0 : EGL_PBUFFER_BIT,
                                         EGL_NONE};
            EGLConfig config = nullptr;
            EGLint count = 0;
            if (!chooseConfig(display, attributes, &config, 1, &count) || count < 1) continue;
            const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
            EGLContext context = createContext(display, config, EGL_NO_CONTEXT, contextAttributes);
            if (context == EGL_NO_CONTEXT) continue;
            EGLSurface surface = EGL_NO_SURFACE;
            if (!surfaceless && createPbuffer) {
                const EGLint size[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
                surface = createPbuffer(display, config, size);
            }
            if (!makeCurrent(display, surface, surface, context)) continue;
            display_ = display, context_ = context, surface_ = surface;
            return true;
        }
        why_ = "no EGL display gives an OpenGL ES 2.0 context (install libegl-mesa0 and libgles2)";
        return false;
    }

    inline static EglGlDevice* loaderSelf_ = nullptr;
    void* library_ = nullptr;
    PFNEGLGETPROCADDRESSPROC getProc_ = nullptr;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    std::string why_;
};

#endif

}  // namespace engine::test
