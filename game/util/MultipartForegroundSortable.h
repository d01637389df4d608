// An object drawn in several parts (its direct children) that moves as one block in the
// foreground order: the parts keep the relative layering they were authored with. The part list
// is fixed when the object starts; parts added later are not sorted.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/util/IForegroundSortable.h"

namespace engine {
class Renderer;
}

namespace game {

class MultipartForegroundSortable : public engine::Component, public IForegroundSortable {
public:
    // The parts' renderers in drawing order.
    std::vector<engine::Ref<engine::Renderer>> sortables;

    void OnStart() override;
    // Rebuilds sortables from the direct children: each child's IMultipartSortableItem (its own
    // renderers) or its renderer, ordered by their current base orders.
    void UpdateSortablesList();

    // The bottom of the box around the world origin and every part's bounds (so never above 0).
    float GetSortingPointY() override;
    // Part i draws at order + i; uses one order per part.
    int SetSortingOrder(int order) override;
};

}  // namespace game
