/*
 * Turns a renderer's name into a choice and back, and opens the on-screen device for that choice.
 * GL is tried first when it is asked for or the choice is Best, and only Best goes on to SDL's
 * device after GL fails. The reason GL failed is carried along, so that the log can say why SDL
 * draws instead.
 */
#include "engine/render/backend/WindowDevice.h"

#include "engine/core/Log.h"
#include "engine/render/backend/GlWindowDevice.h"
#include "engine/render/backend/SdlWindowDevice.h"

namespace engine {

bool ParseRendererChoice(std::string_view text, RendererChoice& out) {
    // Names are compared with RendererChoiceName, so parsing and printing cannot drift apart; a
    // choice added to the enum must join this list too. The match is exact: "GL" is refused, and
    // out keeps its old value.
    for (RendererChoice c : {RendererChoice::Best, RendererChoice::Gl, RendererChoice::Sdl, RendererChoice::Software}) {
        if (text == RendererChoiceName(c)) {
            out = c;
            return true;
        }
    }
    return false;
}

const char* RendererChoiceName(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Gl:
            return "gl";
        case RendererChoice::Sdl:
            return "sdl";
        case RendererChoice::Software:
            return "software";
        case RendererChoice::Best:
            break;
    }
    return "best";
}

std::unique_ptr<WindowDevice> OpenWindowDevice(const WindowOptions& options, RendererChoice choice, Log& log) {
    const bool asked = choice != RendererChoice::Best;
    std::string glFailed;
    if (choice == RendererChoice::Best || choice == RendererChoice::Gl) {
        if (auto gl = GlWindowDevice::Create(options, log, glFailed)) {
            log.Info(Format("renderer: gl, OpenGL ES 2.0 on ", gl->description(),
                            asked ? " (asked for with --renderer gl)" : " (the best that opens here)"));
            return gl;
        }
        if (asked) {
            log.Error("--renderer gl: " + glFailed);
            return nullptr;
        }
    }
    WindowOptions sdlOptions = options;
    // Either source is enough: a choice of Sdl with forceSoftware already set still asks for
    // software.
    sdlOptions.forceSoftware = options.forceSoftware || choice == RendererChoice::Software;
    auto sdl = SdlWindowDevice::Create(sdlOptions, log);
    if (!sdl) return nullptr;
    std::string why;
    if (choice == RendererChoice::Best)
        why = "GL could not be had: " + glFailed;
    else
        why = Format("asked for with --renderer ", RendererChoiceName(choice));
    log.Info(Format("renderer: ", sdl->rendererName() == "software" ? "software" : "sdl", ", SDL's \"",
                    sdl->rendererName(), "\" renderer (", why, ")"));
    return sdl;
}

}  // namespace engine
