/*
 * Copies the configured layer and order onto the renderer that
 * MeshForegroundSortable::FindMeshRenderer picks. This happens once, at start, so a later change
 * to either field needs another SetSortingProperties call.
 */
#include "game/util/MeshDrawOrder.h"

#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/util/MeshForegroundSortable.h"

namespace game {

void MeshDrawOrder::OnStart() {
    SetSortingProperties();
}

void MeshDrawOrder::SetSortingProperties() {
    engine::Renderer* r = MeshForegroundSortable::FindMeshRenderer(object());
    if (!r) {
        world().log().Error("MeshDrawOrder on \"" + object().path() + "\" has no mesh renderer");
        return;
    }
    r->SetSortingLayer(sortingLayerName);
    r->sortingOrder = orderInLayer;
}

}  // namespace game
