// A screen-space overlay: its images are placed in pixels (origin bottom-left, x right, y up)
// and drawn above everything in the world, canvases by sortingOrder (then by creation), the
// images of one canvas in hierarchy order (a parent before its children, children in order).
// A canvas below another canvas draws as a canvas of its own.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace engine
