// Keeps its finger guide repeating until the child touches (or taps) the observed object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/IDelegateTouchable.h"

namespace game {

class DelegateTouchable;

class TouchObservingFingerGuide : public engine::Component, public IDelegateTouchable {
public:
    engine::Ref<DelegateTouchable> observedObject;
    // false: a touch-down is enough; true: only a tap counts.
    bool requiresTouchUp = false;

    void OnStart() override;
    void OnTouchDown(DelegateTouchable& t) override;
    void OnTouchUp(DelegateTouchable& t, bool countsAsTap) override;

private:
    void SetRepeat(bool repeat);
};

}  // namespace game
