// Placed on a container of a scene: every frame it gives the foreground objects below it sorting
// orders by the y of their foot points, so what stands lower on the screen (nearer the viewer)
// draws over what stands higher. Orders start at 21 and leave one free after each object.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class IForegroundSortable;

class ForegroundSortingScript : public engine::Component {
public:
    static constexpr int kFirstOrder = 21;

    // After every frame's movement, just before drawing.
    void LateUpdate() override;
    // One pass over the sortables as they stand now (LateUpdate's work).
    void Sort();

private:
    struct Entry {
        float y;
        size_t index;  // place in the hierarchy walk
        IForegroundSortable* sortable;
    };
    // Kept between frames only to reuse their storage; the contents are rebuilt every frame.
    std::vector<IForegroundSortable*> found_;
    std::vector<Entry> entries_;
};

}  // namespace game
