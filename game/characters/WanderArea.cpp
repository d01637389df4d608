/*
 * Measures an object by its renderer's bounds; without a renderer, out is left as it was.
 */
#include "game/characters/WanderArea.h"

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace game {

bool WanderArea::DrawnBounds(const engine::Object& area, engine::Bounds& out) {
    auto* r = area.GetComponent<engine::Renderer>();
    if (!r) return false;
    out = r->bounds();
    return true;
}

}  // namespace game
