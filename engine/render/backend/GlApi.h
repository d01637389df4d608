// The OpenGL ES 2.0 functions the GL device calls, looked up at run time through the context's own
// loader (SDL's for a window, EGL's headless), so nothing links against a GL library and the same
// code serves WebGL 1.
#pragma once

#include <SDL_opengles2.h>

#include <string>

namespace engine {

// Every entry is core GLES 2.0 (and WebGL 1): no extension is needed.
#define GROVE_GL_FUNCTIONS(X)                                                                         \
    X(ActiveTexture, ACTIVETEXTURE)                                                                   \
    X(AttachShader, ATTACHSHADER)                                                                     \
    X(BindAttribLocation, BINDATTRIBLOCATION)                                                         \
    X(BindBuffer, BINDBUFFER)                                                                         \
    X(BindFramebuffer, BINDFRAMEBUFFER)                                                               \
    X(BindRenderbuffer, BINDRENDERBUFFER)                                                             \
    X(BindTexture, BINDTEXTURE)                                                                       \
    X(BlendFuncSeparate, BLENDFUNCSEPARATE)                                                           \
    X(BufferData, BUFFERDATA)                                                                         \
    X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)                                                 \
    X(Clear, CLEAR)                                                                                   \
    X(ClearColor, CLEARCOLOR)                                                                         \
    X(ClearStencil, CLEARSTENCIL)                                                                     \
    X(ColorMask, COLORMASK)                                                                           \
    X(CompileShader, COMPILESHADER)                                                                   \
    X(CreateProgram, CREATEPROGRAM)                                                                   \
    X(CreateShader, CREATESHADER)                                                                     \
    X(DeleteBuffers, DELETEBUFFERS)                                                                   \
    X(DeleteFramebuffers, DELETEFRAMEBUFFERS)                                                         \
    X(DeleteProgram, DELETEPROGRAM)                                                                   \
    X(DeleteRenderbuffers, DELETERENDERBUFFERS)                                                       \
    X(DeleteShader, DELETESHADER)                                                                     \
    X(DeleteTextures, DELETETEXTURES)                                                                 \
    X(Disable, DISABLE)                                                                               \
    X(DisableVertexAttribArray, DISABLEVERTEXATTRIBARRAY)                                             \
    X(DrawArrays, DRAWARRAYS)                                                                         \
    X(DrawElements, DRAWELEMENTS)                                                                     \
    X(Enable, ENABLE)                                                                                 \
    X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY)                                               \
    X(Finish, FINISH)                                                                                 \
    X(FramebufferRenderbuffer, FRAMEBUFFERRENDERBUFFER)                                               \
    X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D)                                                     \
    X(GenBuffers, GENBUFFERS)                                                                         \
    X(GenFramebuffers, GENFRAMEBUFFERS)                                                               \
    X(GenRenderbuffers, GENRENDERBUFFERS)                                                             \
    X(GenTextures, GENTEXTURES)                                                                       \
    X(GetError, GETERROR)                                                                             \
    X(GetIntegerv, GETINTEGERV)                                                                       \
    X(GetProgramInfoLog, GETPROGRAMINFOLOG)                                                           \
    X(GetProgramiv, GETPROGRAMIV)                                                                     \
    X(GetShaderInfoLog, GETSHADERINFOLOG)                                                             \
    X(GetShaderiv, GETSHADERIV)                                                                       \
    X(GetString, GETSTRING)                                                                           \
    X(GetUniformLocation, GETUNIFORMLOCATION)                                                         \
    X(LinkProgram, LINKPROGRAM)                                                                       \
    X(PixelStorei, PIXELSTOREI)                                                                       \
    X(ReadPixels, READPIXELS)                                                                         \
    X(RenderbufferStorage, RENDERBUFFERSTORAGE)                                                       \
    X(Scissor, SCISSOR)                                                                               \
    X(ShaderSource, SHADERSOURCE)                                                                     \
    X(StencilFunc, STENCILFUNC)                                                                       \
    X(StencilMask, STENCILMASK)                                                                       \
    X(StencilOp, STENCILOP)                                                                           \
    X(TexImage2D, TEXIMAGE2D)                                                                         \
    X(TexParameteri, TEXPARAMETERI)                                                                   \
    X(Uniform1f, UNIFORM1F)                                                                           \
    X(Uniform1i, UNIFORM1I)                                                                           \
    X(Uniform2f, UNIFORM2F)                                                                           \
    X(Uniform3f, UNIFORM3F)                                                                           \
    X(Uniform4f, UNIFORM4F)                                                                           \
    X(UseProgram, USEPROGRAM)                                                                         \
    X(VertexAttribPointer, VERTEXATTRIBPOINTER)                                                       \
    X(Viewport, VIEWPORT)

// A table of function pointers that the device and its helpers call as if they were methods:
// gl.BindTexture(...) goes through the member BindTexture. Nothing may be called before Load has
// returned true, as the members start out null and a failed Load leaves the table filled only up
// to the missing function. GlRenderDevice keeps to this by setting its ready flag only after a
// successful Load, and its Detach returns at once while that flag is false. The pointers come from
// one context's loader, so Attach loads them again each time. Loader is a plain function pointer,
// so a lambda with captures does not fit.
struct GlApi {
// Turns one row of the list into one member. X(BindTexture, BINDTEXTURE) becomes
// PFNGLBINDTEXTUREPROC BindTexture = nullptr; where the first column gives the member's name and
// the second, in capitals, picks the pointer type that the SDL header declares. Both columns must
// name the same function. Load casts whatever address it gets to the type of the second column, so
// a row such as X(Uniform1f, UNIFORM1I) would still compile and load, yet its calls would pass an
// int where GL expects a float. The null start lets an entry that was not reached be told from a
// loaded one in a fresh table.
#define GROVE_GL_MEMBER(name, upper) PFNGL##upper##PROC name = nullptr;
    // The same list is expanded again in Load, so members and lookups cannot drift apart: a new GL
    // function needs one new row there and nothing here. Each row is also a requirement, because
    // Load fails when any single one cannot be found, even if the device would seldom call it. An
    // extension function added to the list would therefore keep the device from attaching on every
    // context without it. The order of the rows affects only the order of the members and of the
    // lookups, and so which name is reported when several are missing.
    GROVE_GL_FUNCTIONS(GROVE_GL_MEMBER)
#undef GROVE_GL_MEMBER

    using Loader = void* (*)(const char* name);
    // False, naming the first function missing in `missing`, when the loader lacks one.
    bool Load(Loader loader, std::string& missing);
};

}  // namespace engine
