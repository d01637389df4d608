/*
 * Registers itself as the popup's listener at creation, so that the popup's Appear leads to one
 * random push on the body.
 */
#include "game/props/WateredPopupObjectRigidBody.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/props/WateredPopupObject.h"

namespace game {

void WateredPopupObjectRigidBody::OnCreate() {
    if (auto* popup = GetComponent<WateredPopupObject>()) popup->listener = this;
}

void WateredPopupObjectRigidBody::OnAppear(WateredPopupObject&) {
    const float fx = world().random().Range(-kMaxSideImpulse, kMaxSideImpulse);
    // The upward part is at least 30, so it outweighs the sideways part of at most 10.
    const float fy = world().random().Range(kMinUpImpulse, kMaxUpImpulse);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->WakeUp();
        body->AddForce({fx, fy}, engine::ForceMode2D::IMPULSE);
    }
}

}  // namespace game
