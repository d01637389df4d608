/*
 * Marks the arm as joined, and from then on switches off collisions pair by pair as the arm meets
 * other colliders.
 */
#include "game/activities/SnowmanArmScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/World.h"

namespace game {

void SnowmanArmScript::OnAttachedToJoint(engine::Joint2D&) {
    IsAttached = true;
    if (auto* sound = attachSound.get()) sound->Play();
}

void SnowmanArmScript::OnCollisionEnter(const engine::Collision& collision) {
    // Before the arm is attached a contact changes nothing, so a loose arm keeps bumping.
    if (!IsAttached || !collision.collider || !collision.ownCollider) return;
    world().physics().IgnoreCollision(*collision.ownCollider, *collision.collider);
}

}  // namespace game
