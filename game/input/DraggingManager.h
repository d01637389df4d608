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
    // The most recently woken manager that still lives; null when none.
    static DraggingManager* Instance() { return instance_.get(); }
    static void ResetForTests() { instance_.Reset(); }

    void AddDraggableBehavior(IDraggableBehavior* b);
    void RemoveDraggableBehavior(IDraggableBehavior* b);
    bool IsFingerIdReserved(int fingerId) const;
    const std::vector<engine::Ref<IDraggableBehavior>>& draggableBehaviors() const {
        return draggableBehaviors_;
    }

    void OnCreate() override { instance_.Reset(this); }

private:
    static engine::Ref<DraggingManager> instance_;
    std::vector<engine::Ref<IDraggableBehavior>> draggableBehaviors_;
};

}  // namespace game
