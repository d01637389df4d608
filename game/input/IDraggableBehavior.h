// Implemented by the draggable behaviours, so one can ask whether a finger is already taken.
#pragma once

namespace game {

class IDraggableBehavior {
public:
    virtual ~IDraggableBehavior() = default;
    virtual bool IsFingerReserved(int fingerId) const = 0;
};

}  // namespace game
