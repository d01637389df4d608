#include "game/input/BindToEdges.h"

#include "engine/render/Camera.h"
#include "engine/world/World.h"

namespace game {

void BindToEdges::Update() {
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) return;
    float h = cam->orthographicSize;
    float sh = static_cast<float>(world().screenHeight());
    float w = sh > 0 ? h * static_cast<float>(world().screenWidth()) / sh : 0;
    engine::Vec3 local = object().localPosition();
    float x = left ? margin - w : local.x;
    if (right) x = w - margin;
    float y = top ? h - margin : local.y;
    if (bottom) y = margin - h;
    // Offsets from the view's centre, so they are local to the camera the object hangs under;
    // for an object at the root this is the same as its world position.
    object().SetLocalPosition({x, y, local.z});
}

}  // namespace game
