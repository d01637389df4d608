// The drawing code shared by the window and offscreen backends: everything goes through one
// SDL_Renderer, so a frame drawn offscreen is the frame the window would show.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;

namespace engine {

// Draws into a frame texture the size of the output; BeginOverlay (or EndFrame) adds the
// post-processing while copying it to the output, overlay draws go straight to the output, and
// EndFrame presents.
//
// Masks are combined on the CPU within the mask's pixel bounds (read back, cut by the mask's alpha,
// uploaded, drawn): it works on every SDL renderer, the software one included, at the cost of a
// small read-back per masked group.
//
// Textures are sampled linearly where the renderer can: on a GPU always, in SDL's software renderer
// for quads that stay axis-aligned (most sprites); turned quads and meshes drawn in software sample
// the nearest texel, so such a picture drawn much larger than its pixels looks blockier offscreen.
class SdlRenderDevice : public RenderDevice {
public:
    ~SdlRenderDevice() override;

    int width() const override;
    int height() const override;

    void BeginFrame(Color clear) override;
    void BeginOverlay() override;
    void EndFrame() override;
    void ReleaseFrameLayers() override;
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
    // Quads that stay axis-aligned on screen (most sprites) are copied as rectangles: exact texel
    // mapping, where SDL's software triangle filler shifts the picture along the diagonal of large
    // quads, and much cheaper. Turned quads are triangles.
    void DrawQuad(const QuadDraw& quad) override;

    void BeginMask(float alphaCutoff) override;
    void BeginMaskedContent(MaskVisibility visibility = MaskVisibility::Inside) override;
    void EndMask() override;

    // The SDL renderer's name ("software", "opengl", ...).
    const std::string& rendererName() const;

protected:
    explicit SdlRenderDevice(Log& log);

    // Takes ownership of the renderer. False (with an "ERROR: " line) when it cannot draw into
    // textures, which the frame and the masks need.
    bool Attach(SDL_Renderer* renderer);
    // Frees every texture and the renderer; a backend calls it before freeing what the renderer
    // draws into.
    void Detach();
    bool attached() const;
    SDL_Renderer* renderer() const;
    Log& log() const;

    // Shows the composed output (the window flips; the offscreen surface already holds it).
    virtual void Present() = 0;
    // Reads the composed output as it is now.
    Image ReadOutput();

private:
    struct State;
    std::unique_ptr<State> s_;

    void ComposeOutput();
    void DrawTurnedQuad(const QuadDraw& quad);
    void ApplyBloom();
    void DrawVignette();
    void EnsureMaskTextures(int width, int height);
};

}  // namespace engine
