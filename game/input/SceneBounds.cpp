/*
 * Collects renderers once at start and merges their boxes into one; with automaticBounds the merge
 * repeats each frame over the same list, so renderers created later are not picked up.
 */
#include "game/input/SceneBounds.h"

#include "engine/render/Renderer.h"
#include "engine/world/World.h"

namespace game {

void SceneBounds::SetBounds(const engine::Bounds& b) {
    customBounds = true;
    bounds = b;
}

void SceneBounds::OnStart() {
    if (!boundToObject && automaticBounds) {
        renderers.clear();
        for (auto* r : world().FindObjectsOfType<engine::Renderer>()) renderers.emplace_back(r);
    } else if (engine::Object* o = boundToObject.get()) {
        renderers.clear();
        for (auto* r : o->GetComponents<engine::Renderer>()) renderers.emplace_back(r);
    }
    if (!customBounds) UpdateBounds();
}

void SceneBounds::Update() {
    if (automaticBounds) UpdateBounds();
}

void SceneBounds::UpdateBounds() {
    // The first live renderer seeds the box, so the default one is never merged in; with none
    // alive, bounds becomes a default Bounds.
    bool first = true;
    engine::Bounds b;
    for (auto& ref : renderers) {
        engine::Renderer* r = ref.get();
        if (!r) continue;  // destroyed since start
        if (first) {
            b = r->bounds();
            first = false;
        } else {
            b.Encapsulate(r->bounds());
        }
    }
    bounds = b;
}

}  // namespace game
