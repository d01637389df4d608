/*
 * Turns the object's collider into a trigger at start and then passes each trigger event on to an
 * optional action. An owner may set just the actions it needs.
 */
#include "game/characters/EatRegionTriggerBehavior.h"

#include "engine/physics/Collider.h"
#include "engine/world/World.h"

namespace game {

void EatRegionTriggerBehavior::OnStart() {
    // It only detects: what enters is not pushed away.
    if (auto* c = GetComponent<engine::Collider>())
        c->isTrigger = true;
    else
        world().log().Error("EatRegionTriggerBehavior on \"" + object().path() + "\" has no collider");
}

void EatRegionTriggerBehavior::OnTriggerEnter(engine::Collider& other) {
    world().log().Debug("TRIGGER ENTER");
    // Calling an empty std::function throws, so each action is tested first.
    if (onTriggerEnter) onTriggerEnter(other);
}

void EatRegionTriggerBehavior::OnTriggerStay(engine::Collider& other) {
    if (onTriggerStay) onTriggerStay(other);
}

void EatRegionTriggerBehavior::OnTriggerExit(engine::Collider& other) {
    world().log().Debug("TRIGGER EXIT");
    if (onTriggerExit) onTriggerExit(other);
}

}  // namespace game
