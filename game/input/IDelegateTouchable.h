// Implemented by a controller that handles the touches of many child objects, each carrying a
// DelegateTouchable that names itself.
#pragma once

namespace game {

class DelegateTouchable;

class IDelegateTouchable {
public:
    virtual ~IDelegateTouchable() = default;
    virtual void OnTouchCancelled(DelegateTouchable& t) { (void)t; }
    virtual void OnTouchDown(DelegateTouchable& t) { (void)t; }
    virtual void OnTouchStationary(DelegateTouchable& t) { (void)t; }
    virtual void OnTouchUp(DelegateTouchable& t, bool countsAsTap) { (void)t, (void)countsAsTap; }
};

}  // namespace game
