/*
 * Keeps a list of draggable behaviours without duplicates and answers whether one of them claims a
 * finger. The manager puts itself in the world's context when created, and behaviours look it up
 * there through Of to register and deregister.
 */
#include "game/input/DraggingManager.h"

#include <algorithm>

#include "engine/world/World.h"
#include "game/input/IDraggableBehavior.h"

namespace game {

DraggingManager* DraggingManager::Of(engine::World& world) {
    return world.context().Get<DraggingManager>();
}

void DraggingManager::OnCreate() {
    world().context().Set(this);
}

void DraggingManager::AddDraggableBehavior(IDraggableBehavior* b) {
    if (!b) return;
    for (auto& r : draggableBehaviors_)
        if (r.get() == b) return;
    draggableBehaviors_.emplace_back(b);
}

void DraggingManager::RemoveDraggableBehavior(IDraggableBehavior* b) {
    // Also sweeps out entries whose target is gone, so dead references do not pile up.
    std::erase_if(draggableBehaviors_,
                  [&](const engine::Ref<IDraggableBehavior>& r) { return !r || r.get() == b; });
}

bool DraggingManager::IsFingerIdReserved(int fingerId) const {
    return std::any_of(draggableBehaviors_.begin(), draggableBehaviors_.end(),
                       [&](const engine::Ref<IDraggableBehavior>& r) {
                           // A dead entry can stay until the next removal, so it is skipped here.
                           IDraggableBehavior* b = r.get();
                           return b && b->IsFingerReserved(fingerId);
                       });
}

}  // namespace game
