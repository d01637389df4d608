// The box an activity scene's camera must stay inside: grown over the scene's drawn objects,
// over one object's drawn parts, or set by code.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}

namespace game {

class SceneBounds : public engine::Component {
public:
    // When set, the bounds are those of this object's own renderers.
    engine::Ref<engine::Object> boundToObject;
    // Without boundToObject: the bounds enclose every renderer of the scene, every frame.
    bool automaticBounds = false;

    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Bounds bounds;
    bool customBounds = false;

    // Fixes the bounds (the home scene does); automatic bounds still replace them each frame.
    void SetBounds(const engine::Bounds& b);
    const engine::Bounds& GetBounds() const { return bounds; }
    void UpdateBounds();

    void OnStart() override;
    void Update() override;
};

}  // namespace game
