/*
 * Finds the renderer to sort by and caches it in a Ref; the sorting point and the order both go
 * through Mesh(). While none is found each call searches again, but the error is logged once.
 */
#include "game/util/MeshForegroundSortable.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"

namespace game {

engine::Renderer* MeshForegroundSortable::FindMeshRenderer(const engine::Object& object) {
    if (auto* mesh = object.GetComponent<engine::MeshRenderer>()) return mesh;
    for (const auto& c : object.components()) {
        // A component marked destroyed can still be in the list and must not be picked.
        if (c->internal().destroyed) continue;
        auto* r = dynamic_cast<engine::Renderer*>(c.get());
        if (r && !dynamic_cast<engine::SpriteRenderer*>(r) && !dynamic_cast<engine::SpriteMask*>(r)) return r;
    }
    return nullptr;
}

engine::Renderer* MeshForegroundSortable::Mesh() {
    if (!mesh_) mesh_ = FindMeshRenderer(object());
    if (!mesh_ && !reported_) {
        world().log().Error("MeshForegroundSortable on \"" + object().path() + "\" has no mesh renderer");
        reported_ = true;
    }
    return mesh_.get();
}

float MeshForegroundSortable::GetSortingPointY() {
    engine::Renderer* r = Mesh();
    // Without a renderer the object's own y stands in.
    return r ? r->bounds().min().y : object().position().y;
}

int MeshForegroundSortable::SetSortingOrder(int order) {
    if (engine::Renderer* r = Mesh()) r->sortingOrder = order;
    return 1;
}

}  // namespace game
