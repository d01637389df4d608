// Builds a closed edge outline around the ground picture at start, inset by margins, so bodies
// stay on the ground and inside the scene. The generator's object stands at the world origin:
// the outline is written in world coordinates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GroundColliderGenerator : public engine::Component {
public:
    engine::Ref<engine::Object> boundToObject;  // carries the renderer of the ground picture
    float marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;

    void OnStart() override;
};

}  // namespace game
