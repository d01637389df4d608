// Pins an object (a child of the camera, as a screen-corner button is) to chosen edges of the
// view, a margin in from them, whatever the screen's shape.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BindToEdges : public engine::Component {
public:
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    float margin = 1;

    void Update() override;
};

}  // namespace game
