/*
 * Shifts the layer from its starting x by the camera's absolute x times the strength: start 2,
 * camera 4, strength 0.75 gives 5.
 */
#include "game/input/ParallaxLayer.h"

#include "engine/render/Camera.h"
#include "engine/world/World.h"

namespace game {

void ParallaxLayer::OnStart() {
    initialPosition = object().position();
}

void ParallaxLayer::LateUpdate() {
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) return;
    float cx = cam->object().position().x;
    object().SetPosition({initialPosition.x + cx * parallaxStrength, initialPosition.y, initialPosition.z});
}

}  // namespace game
