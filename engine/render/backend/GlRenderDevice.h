// Drawing on the GPU through OpenGL ES 2.0 (WebGL 1 in a browser): the device a window uses
// wherever a GL context can be had.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

// Draws are gathered into one vertex list and sent at a change of target, mask phase or clear,
// one draw call for each run of draws that share a texture and a blend. Masks are cut in the
// stencil buffer (a shader drops the mask's pixels at or below its alpha cut-off), so a masked
// group costs its own pixels and no layer. The glow's bright part is taken at a quarter of the
// frame's size, blurred at an eighth and added to the frame; the frame, colourise and vignette
// are composed to the screen in one pass. Large pictures go cell by cell (CoverGrid). Nothing is
// read back except by ReadPixels.
//
// Blending follows SDL's straight-alpha equations, so a frame here matches the offscreen device's
// within the rounding of its software filler (and the nearest texel it samples on turned quads).
class GlRenderDevice : public RenderDevice {
public:
    ~GlRenderDevice() override;

    int width() const override;
    int height() const override;
    float pixelDensity() const override { return 1.0f; }
    float frameScale() const override { return renderScale(); }

    void BeginFrame(Color clear) override;
    void BeginOverlay() override;
    void EndFrame() override;
    void ReleaseFrameLayers() override;
    // The output as it is now (the finished frame until the next BeginFrame).
    Image ReadPixels() override;

    TextureId CreateTexture(std::string_view key, const Image& image) override;
    TextureId FindTexture(std::string_view key) const override;
    TextureId CreateTargetTexture(std::string_view key, int width, int height) override;
    void ReleaseTexture(TextureId texture) override;
    void ReleaseAllTextures() override;
    void TextureSize(TextureId texture, int& width, int& height) const override;

    void SetTarget(TextureId target) override;
    void Clear(Color color) override;

    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture = {},
                       BlendMode blend = BlendMode::Alpha) override;
    void DrawQuad(const QuadDraw& quad) override;

    void BeginMask(float alphaCutoff) override;
    void BeginMaskedContent(MaskVisibility visibility = MaskVisibility::Inside) override;
    void EndMask() override;

    // Draws the frame at this share of the output's size (0.25 to 1) and scales it up as it is
    // composed: where the GL fills pixels in software, a frame at full size cannot keep to 60 a
    // second, and a slightly softer picture that moves smoothly serves a child better.
    void SetRenderScale(float scale);
    float renderScale() const;
    // Keeps the stencil in a framebuffer of its own, bound only while a masked group is drawn:
    // a GL that fills pixels in software takes its fast paths only where no stencil is attached.
    // A GPU that draws in tiles would pay for each switch, so it is for software GLs.
    void SetSeparateStencil(bool separate);

    // "OpenGL ES 2.0 Mesa ... (llvmpipe ...)": the context's version and renderer strings.
    const std::string& description() const;

    // Finds a GL function by name in the current context (SDL_GL_GetProcAddress, eglGetProcAddress).
    using Loader = void* (*)(const char* name);

protected:
    explicit GlRenderDevice(Log& log);

    // With the context current: finds the functions and builds the programs. With a size, draws
    // into a texture of its own of that size (no window); else into the context's framebuffer,
    // whose size DrawableSize gives; `offscreenStencil` false gives that texture no stencil, as a
    // window has none. False with an "ERROR: " line when something is missing.
    bool Attach(Loader loader, int offscreenWidth = 0, int offscreenHeight = 0, bool offscreenStencil = true);
    // Draws two small frames that take every path a frame can (each blend, both mask phases, a
    // target, the glow and the cover), so that a GL that builds its programs for each state on
    // first use (Mesa's software GL compiles each one) does it now and not in a scene's first
    // frame. The frames are not shown.
    void WarmUp();
    // Frees everything made in the context; call it while the context is still current.
    void Detach();
    bool attached() const;
    Log& log() const;

    // The context framebuffer's size in pixels (unused when drawing offscreen).
    virtual void DrawableSize(int& width, int& height) const;
    // Shows the composed output (a window swaps its buffers).
    virtual void Present() {}
    // Reads the composed output as it is now.
    Image ReadOutput();

private:
    struct State;
    std::unique_ptr<State> s_;

    void Flush();
    void BindSurface();
    void ComposeOutput();
    void RunBloom();
    void ClearStencilInMaskBounds();
    // Draws the part of `quad`'s picture within `part` (uv) where it lies in the quad, blended so.
    void DrawQuadPart(const QuadDraw& quad, const Rect& part, BlendMode blend);
};

}  // namespace engine
