/*
 * Copies the quads into one mesh, four vertices and six indices each, with no vertices shared
 * between neighbours. SetQuads fills the mesh and the optional edge line, while LateUpdate
 * separately passes the sorting layer and order to the mesh renderer, if there is one.
 */
#include "game/props/WaterSurfaceRenderer.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/World.h"

namespace game {

void WaterSurfaceRenderer::OnCreate() {
    meshRenderer_ = GetComponent<engine::MeshRenderer>();
    mesh_ = GetComponent<engine::MeshFilter>();
    if (!mesh_) mesh_ = object().AddComponent<engine::MeshFilter>();
}

void WaterSurfaceRenderer::SetQuads(const std::vector<WaterSurfaceQuad>& quads) {
    if (quads.empty()) return;
    // The surface may hand over its quads before OnCreate has run here, so the mesh is fetched on
    // demand.
    if (!mesh_) OnCreate();
    // Only the address is kept: the caller's vector must stay in place for as long as quads() is
    // used.
    quads_ = &quads;
    const size_t q = quads.size();
    // resize keeps the storage of the frame before: after the first frame nothing is allocated.
    mesh_->vertices.resize(4 * q);
    mesh_->colors.resize(4 * q);
    mesh_->triangles.resize(6 * q);
    mesh_->uv.clear();
    for (size_t i = 0; i < q; ++i) {
        const WaterSurfaceQuad& quad = quads[i];
        for (size_t v = 0; v < 4; ++v) {
            mesh_->vertices[4 * i + v] = quad.vertices[v];
            mesh_->colors[4 * i + v] = v < 2 ? bottomColor : topColor;
        }
        // Each quad numbers its corners 0 to 3, so its indices move up by 4 per quad: for the
        // third quad, 0, 2, 1 become 8, 10, 9.
        for (size_t t = 0; t < 6; ++t) mesh_->triangles[6 * i + t] = quad.triangles[t] + static_cast<int>(4 * i);
    }
    if (engine::LineRenderer* line = edgeLine.get()) {
        line->useWorldSpace = false;
        // The line takes every quad's top-left corner plus the last one's top-right, so 99 quads
        // give 100 points.
        line->positions.resize(q + 1);
        for (size_t i = 0; i < q; ++i) line->positions[i] = quads[i].vertices[2];
        line->positions[q] = quads[q - 1].vertices[3];
    }
}

void WaterSurfaceRenderer::LateUpdate() {
    if (!meshRenderer_) return;
    if (meshRenderer_->sortingLayerName != sortingLayerName) meshRenderer_->SetSortingLayer(sortingLayerName);
    meshRenderer_->sortingOrder = orderInLayer;
}

}  // namespace game
