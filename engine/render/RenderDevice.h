// The thin drawing interface the renderer components use; backends (window, offscreen) implement it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Image.h"
#include "engine/render/LineBuilder.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Log;

// Frame:   BeginFrame(clear) ... draws ... [BeginOverlay() ... overlay draws ...] EndFrame()
//          (post-processing at BeginOverlay or else at EndFrame, then present)
// Masks:   BeginMask(cutoff) ... the mask's draws ... BeginMaskedContent() ... the group's draws ...
//          EndMask(). Mask draws are invisible; their alpha above the cutoff is where the group
//          shows. Masks do not nest, and the target stays as it was for the whole group.
// Targets: SetTarget(a target texture) sends draws there until SetTarget({}) returns to the frame.
// Textures are created from Images and found again by key ("Folder/Name@128x64"), so a sprite
// rasterised once at the screen's density is uploaded once.
// All calls are for the main thread.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Output size in pixels (the window's drawable size, or the offscreen surface).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Output pixels per window point: 2 on a high-density screen, 1 offscreen unless set.
    virtual float pixelDensity() const = 0;
    // The share of the output's size the world is drawn at before BeginOverlay: below 1 where a
    // frame is drawn smaller and scaled up as it is finished, and its pictures are made that size.
    virtual float frameScale() const { return 1.0f; }

    virtual void BeginFrame(Color clear) = 0;
    // Finishes the frame's picture with the post-processing; draws after it land on top of the
    // finished picture untouched (screen overlays). EndFrame does it when it was not called.
    virtual void BeginOverlay() {}
    virtual void EndFrame() = 0;
    // Lets go of the layers a frame is composed in (the frame itself, the mask and glow layers)
    // until the next frame makes them again: a device that draws now and then need not hold them
    // between frames. The finished frame stays readable.
    virtual void ReleaseFrameLayers() {}

    // The finished frame as last shown, post-processing included.
    virtual Image ReadPixels() = 0;
    bool SavePng(const std::string& path, Log& log);

    void SetPostProcess(const PostProcessSettings& settings) { postProcess_ = settings; }
    const PostProcessSettings& postProcess() const { return postProcess_; }

    // Where the draws that follow land: a map to output pixels, which run from the top-left, y down.
    // Affine2::OrthoView gives a camera's, Affine2::ScreenView a canvas's (pixels from the
    // bottom-left); the identity draws in output pixels directly.
    void SetView(const Affine2& worldToPixels) { view_ = worldToPixels; }
    const Affine2& view() const { return view_; }

    // Textures. CreateTexture replaces a texture already under the key.
    virtual TextureId CreateTexture(std::string_view key, const Image& image) = 0;
    virtual TextureId FindTexture(std::string_view key) const = 0;
    TextureId AcquireTexture(std::string_view key, const Image& image);
    // A texture that can be drawn into with SetTarget and drawn with like any other.
    virtual TextureId CreateTargetTexture(std::string_view key, int width, int height) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;
    virtual void ReleaseAllTextures() = 0;
    // {0, 0} for an unknown texture.
    virtual void TextureSize(TextureId texture, int& width, int& height) const = 0;

    virtual void SetTarget(TextureId target) = 0;
    // Fills the current target, alpha included.
    virtual void Clear(Color color) = 0;

    // Indexed triangles (three indices each).
    virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                               TextureId texture = {}, BlendMode blend = BlendMode::Alpha) = 0;
    // A backend may draw quads that stay axis-aligned on screen its own, exact way; the default
    // makes two triangles.
    virtual void DrawQuad(const QuadDraw& quad);
    // The quad's corners in world space with their uvs: bottom-left, bottom-right, top-right,
    // top-left (flips and the uv region applied).
    static void QuadCorners(const QuadDraw& quad, Vertex (&out)[4]);
    // A thick polyline as a triangle strip with mitred joins and flat ends.
    void DrawLine(std::span<const Vec2> points, const LineStyle& style);

    virtual void BeginMask(float alphaCutoff) = 0;
    virtual void BeginMaskedContent(MaskVisibility visibility = MaskVisibility::Inside) = 0;
    virtual void EndMask() = 0;

    // Counts since the last BeginFrame.
    const RenderStats& stats() const { return stats_; }

    // The key textures are cached under: resource path and pixel size.
    static std::string TextureKey(std::string_view path, int width, int height);

protected:
    RenderStats stats_;

private:
    Affine2 view_;
    PostProcessSettings postProcess_;
    LineBuilder lineBuilder_;
    std::vector<Vertex> lineVertices_;
    std::vector<int> lineIndices_;
};

}  // namespace engine
