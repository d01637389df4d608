/*
 * Looks the camera up on every call, so the same screen point gives another world point once the
 * camera moves.
 */
#include "game/input/ScreenToWorld.h"

#include "engine/render/Camera.h"
#include "engine/world/World.h"

namespace game {

engine::Vec2 ScreenToWorld(const engine::Component& from, engine::Vec2 screen) {
    engine::Camera* cam = engine::Camera::main(from.world());
    if (!cam) cam = from.object().GetComponent<engine::Camera>();
    return cam ? cam->ScreenToWorldPoint({screen, 0}).xy() : screen;
}

}  // namespace game
