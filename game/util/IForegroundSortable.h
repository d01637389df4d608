// How foreground objects take part in the draw order of ForegroundSortingScript: each reports the
// world y of its foot point and accepts a sorting order. A multipart object's children may instead
// bring their own renderers in their own order.
#pragma once

#include <vector>

namespace engine {
class Renderer;
}

namespace game {

class IForegroundSortable {
public:
    virtual ~IForegroundSortable() = default;
    // World y of the bottom of what the object draws.
    virtual float GetSortingPointY() = 0;
    // Draw at order (and upward); returns how many consecutive orders were used.
    virtual int SetSortingOrder(int order) = 0;
};

// A part of a MultipartForegroundSortable that orders its own renderers.
class IMultipartSortableItem {
public:
    virtual ~IMultipartSortableItem() = default;
    virtual int GetBaseSortingOrder() = 0;
    // Its renderers, in their own drawing order.
    virtual std::vector<engine::Renderer*> GetSortedRenderers() = 0;
};

}  // namespace game
