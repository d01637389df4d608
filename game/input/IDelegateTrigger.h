// Implemented by a controller that watches many trigger areas, each carrying a DelegateTrigger.
#pragma once

namespace engine {
class Collider;
}

namespace game {

class DelegateTrigger;

class IDelegateTrigger {
public:
    virtual ~IDelegateTrigger() = default;
    // other: the other object's collider touching the trigger.
    virtual void OnDelegateTriggerEnter2D(DelegateTrigger& trigger, engine::Collider& other) {
        (void)trigger, (void)other;
    }
    virtual void OnDelegateTriggerExit2D(DelegateTrigger& trigger, engine::Collider& other) {
        (void)trigger, (void)other;
    }
    virtual void OnDelegateTriggerStay2D(DelegateTrigger& trigger, engine::Collider& other) {
        (void)trigger, (void)other;
    }
};

}  // namespace game
