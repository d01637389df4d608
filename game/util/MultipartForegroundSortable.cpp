/*
 * Flattens an object's direct children into one list of renderers, whose index becomes the offset
 * in the foreground order. UpdateSortablesList must have run before the other two methods give
 * useful results, and OnStart sees to that.
 */
#include "game/util/MultipartForegroundSortable.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace game {

void MultipartForegroundSortable::OnStart() {
    UpdateSortablesList();
}

void MultipartForegroundSortable::UpdateSortablesList() {
    sortables.clear();
    struct Item {
        int base;
        IMultipartSortableItem* item;
        engine::Renderer* renderer;
    };
    std::vector<Item> items;
    for (engine::Object* child : object().children()) {
        // A sortable item takes precedence over a plain renderer on the same child; a child with
        // neither adds nothing.
        if (auto* item = child->GetComponent<IMultipartSortableItem>()) {
            items.push_back({item->GetBaseSortingOrder(), item, nullptr});
        } else if (auto* r = child->GetComponent<engine::Renderer>()) {
            items.push_back({r->sortingOrder, nullptr, r});
        }
    }
    // Stable, though equal orders need not keep any particular order: the authored one is kindest.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.base < b.base; });
    for (const Item& i : items) {
        if (i.item) {
            // An item's renderers go in as one run, so no other child's part can land between
            // them.
            for (engine::Renderer* r : i.item->GetSortedRenderers()) sortables.emplace_back(r);
        } else {
            sortables.emplace_back(i.renderer);
        }
    }
}

float MultipartForegroundSortable::GetSortingPointY() {
    engine::Bounds box;  // zero size at the world origin
    for (const auto& ref : sortables)
        if (engine::Renderer* r = ref.get()) box.Encapsulate(r->bounds());
    return box.min().y;
}

int MultipartForegroundSortable::SetSortingOrder(int order) {
    // A renderer that is gone still uses up its index. With three parts, order 10 and the second
    // one gone, the others get 10 and 12 and the result is still 3.
    for (size_t i = 0; i < sortables.size(); ++i)
        if (engine::Renderer* r = sortables[i].get()) r->sortingOrder = order + static_cast<int>(i);
    return static_cast<int>(sortables.size());
}

}  // namespace game
