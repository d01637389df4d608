// Forwards the touch calls of its object to another component, naming itself, so one
// controller can handle touches on many objects.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace game {

class IDelegateTouchable;

class DelegateTouchable : public engine::Component, public ITouchable {
public:
    // Set by the owner before touches arrive.
    engine::Ref<IDelegateTouchable> delegateTouchable;

    void OnTouchDown() override;
    void OnTouchStationary() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnTouchCancelled() override;
};

}  // namespace game
