/*
 * Moves the object by its speed each frame and, when repeat is set, brings it back in from the
 * opposite side of the main camera's view. OnStart measures the drawn bounds once; Update then
 * uses half their size to tell when the whole width has left the view.
 */
#include "game/characters/LinearMovement.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"

namespace game {

void LinearMovement::OnStart() {
    if (auto* r = GetComponent<engine::Renderer>()) {
        bounds = r->bounds();
        return;
    }
    bool any = false;
    // Without a renderer of its own, the size is the union of the child sprites. The first one
    // sets the box, so the default empty bounds at the origin do not stretch it.
    for (auto* s : object().GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!any)
            bounds = s->bounds();
        else
            bounds.Encapsulate(s->bounds());
        any = true;
    }
}

void LinearMovement::Update() {
    engine::Vec3 next =
        object().position() + engine::Vec3{speedX, speedY, 0} * world().time().smoothDeltaTime();
    ApplyPosition(next, false);
    // Wrapping is horizontal only: movement along y is never brought back.
    if (!repeat || speedX == 0) return;
    auto* cam = engine::Camera::main(world());
    if (!cam) return;
    engine::Vec3 extents = bounds.size * 0.5f;
    // Viewport x runs from 0 at the left edge to 1 at the right.
    float left = cam->WorldToViewportPoint(next - extents).x;
    float right = cam->WorldToViewportPoint(next + extents).x;
    // Gone off one side: come back in just out of sight on the other.
    if (speedX < 0 && right < 0) {
        float edge = cam->ViewportToWorldPoint({1, 0, 0}).x;
        ApplyPosition({edge + extents.x, next.y, 0}, false);
    } else if (speedX > 0 && left > 1) {
        float edge = cam->ViewportToWorldPoint({0, 0, 0}).x;
        ApplyPosition({edge - extents.x, next.y, 0}, false);
    }
}

}  // namespace game
