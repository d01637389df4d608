/*
 * Watches the joint on its own object and, once the connected body is gone, disables the
 * SineMovement a single time; hasAttachedProp remembers that there was a body to lose.
 */
#include "game/props/RedAppleHangingScript.h"

#include "engine/physics/Joint2D.h"
#include "game/characters/SineMovement.h"

namespace game {

void RedAppleHangingScript::OnCreate() {
    auto* joint = GetComponent<engine::Joint2D>();
    hasAttachedProp = joint && joint->connectedBody;
}

void RedAppleHangingScript::Update() {
    if (!hasAttachedProp) return;
    auto* joint = GetComponent<engine::Joint2D>();
    if (!joint || joint->connectedBody) return;
    hasAttachedProp = false;
    if (auto* sway = GetComponent<SineMovement>()) sway->SetEnabled(false);
}

}  // namespace game
