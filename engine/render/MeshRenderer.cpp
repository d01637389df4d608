/*
 * Turns the sibling MeshFilter's local triangles into world-space vertices for the device. Draw()
 * looks the filter up and checks its indices on each call, because the mesh may have changed since
 * the last frame. The converted vertices go into a member buffer whose storage is reused.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ObjectWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Transforms.h"

namespace engine {

MeshFilter* MeshRenderer::Filter() const {
    return object().GetComponent<MeshFilter>();
}

Bounds MeshRenderer::bounds() const {
    const Affine2 m = ObjectToWorld(object());
    Vec2 origin = m.Apply({0, 0});
    Bounds b;
    b.center = {origin.x, origin.y, object().position().z};
    MeshFilter* f = Filter();
    if (!f || f->vertices.empty()) return b;
    // Seeded from the first vertex, so the box does not stretch to the object's origin. Vertices
    // are transformed before being compared, which keeps the box tight under rotation.
    Vec2 mn = m.Apply(f->vertices[0].xy()), mx = mn;
    for (const Vec3& v : f->vertices) {
        Vec2 p = m.Apply(v.xy());
        mn = {std::fmin(mn.x, p.x), std::fmin(mn.y, p.y)};
        mx = {std::fmax(mx.x, p.x), std::fmax(mx.y, p.y)};
    }
    b.SetMinMax({mn.x, mn.y, b.center.z}, {mx.x, mx.y, b.center.z});
    return b;
}

void MeshRenderer::Draw(RenderDevice& device) {
    MeshFilter* f = Filter();
    if (!f || f->vertices.empty() || f->triangles.size() < 3 || color.a <= 0) return;
    const int count = static_cast<int>(f->vertices.size());
    // All indices are checked before anything is drawn, so one bad index rejects the whole mesh.
    // With 4 vertices, 0 to 3 are valid.
    for (int i : f->triangles) {
        if (i >= 0 && i < count) continue;
        // Said once: the mesh is rebuilt every frame and would flood the log.
        if (!reportedBadMesh_)
            objectWorld().log().Error(Format("MeshRenderer on \"", object().path(), "\": triangle index ", i,
                                             " is outside its ", count, " vertices; the mesh is not drawn"));
        // Nothing in this class clears the flag, so later bad meshes on the same renderer are
        // skipped silently.
        reportedBadMesh_ = true;
        return;
    }

    TextureId tex;
    if (!texture.empty()) {
        RenderSystem& system = service<RenderSystem>();
        // Not drawn while its picture is still being made.
        if (!binding_.Get(system, texture, system.pixelsPerUnit())) return;
        tex = binding_.Texture(system, device);
    }
    const Affine2 m = ObjectToWorld(object());
    vertices_.resize(f->vertices.size());
    for (size_t i = 0; i < f->vertices.size(); ++i) {
        Color c = i < f->colors.size() ? f->colors[i] : Color{};
        Vec2 uv = i < f->uv.size() ? f->uv[i] : Vec2{};
        // The mesh's v runs up from the bottom, while the vertices sent to the device count it
        // from the top, so 0 becomes 1.
        vertices_[i] = {m.Apply(f->vertices[i].xy()),
                        {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a},
                        {uv.x, 1.0f - uv.y}};
    }
    // Drops a trailing partial triangle: 8 indices give 8 / 3 * 3 = 6.
    size_t whole = f->triangles.size() / 3 * 3;
    device.DrawTriangles(vertices_, std::span<const int>(f->triangles.data(), whole), tex);
}

}  // namespace engine
