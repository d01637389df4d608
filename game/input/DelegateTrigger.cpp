/*
 * Relays a collider's trigger contacts to one receiver and passes itself along, so the receiver
 * can tell which area was touched. BindToAllChildTriggers sets that receiver for a whole subtree
 * at once. While no receiver is set, contacts are dropped without a log entry.
 */
#include "game/input/DelegateTrigger.h"

#include "engine/world/World.h"
#include "game/input/IDelegateTrigger.h"

namespace game {

void DelegateTrigger::BindToAllChildTriggers(engine::Component& component) {
    auto* target = dynamic_cast<IDelegateTrigger*>(&component);
    // Checked before the loop, so a wrong component leaves the existing bindings as they were.
    if (!target) {
        component.world().log().Error(
            "Cannot bind DelegateTriggers to behavior that is not IDelegateTrigger.");
        return;
    }
    for (DelegateTrigger* t : component.object().GetComponentsInChildren<DelegateTrigger>())
        t->delegateTrigger = target;
}

void DelegateTrigger::OnTriggerEnter(engine::Collider& other) {
    if (auto* d = delegateTrigger.get()) d->OnDelegateTriggerEnter2D(*this, other);
}

void DelegateTrigger::OnTriggerStay(engine::Collider& other) {
    if (auto* d = delegateTrigger.get()) d->OnDelegateTriggerStay2D(*this, other);
}

void DelegateTrigger::OnTriggerExit(engine::Collider& other) {
    if (auto* d = delegateTrigger.get()) d->OnDelegateTriggerExit2D(*this, other);
}

}  // namespace game
