#include "engine/render/RenderDevice.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

namespace engine {

bool RenderDevice::SavePng(const std::string& path, Log& log) {
    // A frame is what the screen shows, and a screen has no transparency: blending translucent
    // art over the clear colour can leave 254 behind, which viewers would show see-through.
    Image frame = ReadPixels();
    for (int y = 0; y < frame.height(); ++y) {
        Color32* row = frame.Row(y);
        for (int x = 0; x < frame.width(); ++x) row[x].a = 255;
    }
    return engine::SavePng(frame, path, log);
}

TextureId RenderDevice::AcquireTexture(std::string_view key, const Image& image) {
    if (TextureId found = FindTexture(key)) return found;
    return CreateTexture(key, image);
}

std::string RenderDevice::TextureKey(std::string_view path, int width, int height) {
    return Format(path, "@", width, "x", height);
}

void RenderDevice::QuadCorners(const QuadDraw& quad, Vertex (&out)[4]) {
    float x0 = -quad.pivot.x * quad.size.x, y0 = -quad.pivot.y * quad.size.y;
    float x1 = x0 + quad.size.x, y1 = y0 + quad.size.y;
    // Texture rows run top-down; the quad's y runs up, so the top edge takes the first row.
    float u0 = quad.uv.x, u1 = quad.uv.x + quad.uv.width;
    float vTop = quad.uv.y, vBottom = quad.uv.y + quad.uv.height;
    if (quad.flipX) std::swap(u0, u1);
    if (quad.flipY) std::swap(vTop, vBottom);
    const Affine2& m = quad.transform;
    out[0] = {m.Apply({x0, y0}), quad.tint, {u0, vBottom}};
    out[1] = {m.Apply({x1, y0}), quad.tint, {u1, vBottom}};
    out[2] = {m.Apply({x1, y1}), quad.tint, {u1, vTop}};
    out[3] = {m.Apply({x0, y1}), quad.tint, {u0, vTop}};
}

void RenderDevice::DrawQuad(const QuadDraw& quad) {
    Vertex v[4];
    QuadCorners(quad, v);
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(v, indices, quad.texture, quad.blend);
}

void RenderDevice::DrawLine(std::span<const Vec2> points, const LineStyle& style) {
    lineBuilder_.Build(points, style, lineVertices_, lineIndices_);
    if (!lineIndices_.empty()) DrawTriangles(lineVertices_, lineIndices_, {}, style.blend);
}

}  // namespace engine
