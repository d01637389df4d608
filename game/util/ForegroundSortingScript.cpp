#include "game/util/ForegroundSortingScript.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/util/IForegroundSortable.h"

namespace game {

void ForegroundSortingScript::LateUpdate() {
    Sort();
}

void ForegroundSortingScript::Sort() {
    found_.clear();
    object().GetComponentsInChildren(found_);
    entries_.clear();
    // Each foot point is read once: a multipart object's is a walk over its parts' bounds.
    for (size_t i = 0; i < found_.size(); ++i)
        entries_.push_back({found_[i]->GetSortingPointY(), i, found_[i]});
    // Equal foot points keep their hierarchy order, so two objects side by side never swap from one
    // frame to the next.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.y != b.y ? a.y > b.y : a.index < b.index; });
    int used = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        used += entries_[i].sortable->SetSortingOrder(kFirstOrder + static_cast<int>(i) + used);
}

}  // namespace game
