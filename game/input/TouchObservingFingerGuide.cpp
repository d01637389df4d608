/*
 * Turns on the repeat flag of the FingerGuide on the same object at start, and turns it off at the
 * first touch that counts. It puts itself in the observed object's delegate slot, so that object's
 * touch events arrive here.
 */
#include "game/input/TouchObservingFingerGuide.h"

#include "engine/core/Object.h"
#include "engine/world/World.h"
#include "game/input/DelegateTouchable.h"
#include "game/input/FingerGuide.h"

namespace game {

void TouchObservingFingerGuide::OnStart() {
    SetRepeat(true);
    if (DelegateTouchable* observed = observedObject.get())
        observed->delegateTouchable = this;
    else
        world().log().Error("TouchObservingFingerGuide on \"" + object().path() + "\": no observedObject");
}

void TouchObservingFingerGuide::SetRepeat(bool repeat) {
    if (auto* guide = GetComponent<FingerGuide>())
        guide->repeat = repeat;
    else
        world().log().Error("TouchObservingFingerGuide on \"" + object().path() + "\": no FingerGuide beside it");
}

void TouchObservingFingerGuide::OnTouchDown(DelegateTouchable&) {
    // With requiresTouchUp false, a tap clears the flag here and once more on release; the second
    // time changes nothing.
    if (!requiresTouchUp) SetRepeat(false);
}

void TouchObservingFingerGuide::OnTouchUp(DelegateTouchable&, bool countsAsTap) {
    if (countsAsTap) SetRepeat(false);
}

}  // namespace game
