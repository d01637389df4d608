#include "game/input/DelegateTouchable.h"

#include "engine/world/World.h"
#include "game/input/IDelegateTouchable.h"

namespace game {

void DelegateTouchable::OnTouchDown() {
    if (auto* d = delegateTouchable.get()) {
        d->OnTouchDown(*this);
        return;
    }
    // Said once per touch: the other calls of a touch without a delegate pass quietly.
    world().log().Error("DelegateTouchable on \"" + object().path() + "\" has no delegate; touch ignored");
}

void DelegateTouchable::OnTouchStationary() {
    if (auto* d = delegateTouchable.get()) d->OnTouchStationary(*this);
}

void DelegateTouchable::OnTouchUp(bool countsAsTap) {
    if (auto* d = delegateTouchable.get()) d->OnTouchUp(*this, countsAsTap);
}

void DelegateTouchable::OnTouchCancelled() {
    if (auto* d = delegateTouchable.get()) d->OnTouchCancelled(*this);
}

}  // namespace game
