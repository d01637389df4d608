// Implemented by objects that react to a finger going down on their colliders.
#pragma once

namespace game {

class ITouchable {
public:
    virtual ~ITouchable() = default;
    // A finger went down on the object.
    virtual void OnTouchDown() {}
    // The finger that went down on the object is held still this frame.
    virtual void OnTouchStationary() {}
    // Lifted while still over the object; a tap when short and without travel.
    virtual void OnTouchUp(bool countsAsTap) { (void)countsAsTap; }
    // The finger left the object (or the touch was cancelled): nothing more of this touch.
    virtual void OnTouchCancelled() {}
};

}  // namespace game
