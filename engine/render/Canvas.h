// A screen-space overlay: its images are placed in pixels (origin bottom-left, x right, y up)
// and drawn above everything in the world, canvases by sortingOrder.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace engine
