// Knows the scene's draggable behaviours, so a behaviour can leave alone a finger that is
// already dragging a physics object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class IDraggableBehavior;

class DraggingManager : public engine::Component {
public:
    // The world's most recently woken manager that still lives; null when none.
    static DraggingManager* Of(engine::World& world);

    void AddDraggableBehavior(IDraggableBehavior* b);
    void RemoveDraggableBehavior(IDraggableBehavior* b);
    bool IsFingerIdReserved(int fingerId) const;
    const std::vector<engine::Ref<IDraggableBehavior>>& draggableBehaviors() const {
        return draggableBehaviors_;
    }

    void OnCreate() override;

private:
    std::vector<engine::Ref<IDraggableBehavior>> draggableBehaviors_;
};

}  // namespace game
