// Hears what happens at a constellation's star slots.
#pragma once

namespace game {

class StarSlotScript;

class IStarSlotListener {
public:
    virtual ~IStarSlotListener() = default;
    virtual void OnDetached(StarSlotScript& starSlot) = 0;
    virtual void OnReadyToBeAttached(StarSlotScript& starSlot) = 0;
    virtual void OnAttached(StarSlotScript& starSlot) = 0;
};

}  // namespace game
