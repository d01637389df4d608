// Forwards the trigger contacts of its object's collider to another component, naming itself,
// so one controller can watch many trigger areas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class IDelegateTrigger;

class DelegateTrigger : public engine::Component {
public:
    // Optional: without it the contacts are ignored.
    engine::Ref<IDelegateTrigger> delegateTrigger;

    // Every DelegateTrigger on the component's object and its active descendants reports to it;
    // an error when the component is no IDelegateTrigger.
    static void BindToAllChildTriggers(engine::Component& component);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
