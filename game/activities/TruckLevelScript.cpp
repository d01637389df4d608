/*
 * Filters the blade's contacts by collider, tag and earlier hits, then applies one impulse and
 * plays a random clip. The collidedWith list is the memory between contacts, and nothing here
 * empties it.
 */
#include "game/activities/TruckLevelScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"

namespace game {

void TruckLevelScript::OnCollisionEnter(const engine::Collision& collision) {
    // The hull's object hears the blade's contacts too: only the blade's own collider shoves.
    if (!collision.ownCollider || &collision.ownCollider->object() != &object() || !collision.object) return;
    engine::Vec2 force;
    if (collision.object->CompareTag("ForestHarvestableTree"))
        force = collisionForceRubble;
    else if (collision.object->CompareTag("ForestHarvestHousePart"))
        force = collisionForceHouseParts;
    else
        return;
    engine::Rigidbody2D* other = collision.rigidbody;
    // A tagged object without a rigidbody is skipped before the list is searched, so null is
    // neither compared with a dead Ref nor stored.
    if (!other) return;
    for (auto& seen : collidedWith)
        if (seen.get() == other) return;
    other->AddForce(force, engine::ForceMode2D::IMPULSE);
    collidedWith.emplace_back(other);
    PlaySweepSound();
}

void TruckLevelScript::PlaySweepSound() {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source || sweepSounds.empty()) return;
    // Four clips give a last index of 2, so the draw is from 0 to 2. One clip would give -1, which
    // max lifts to 0.
    const int last = std::max(0, static_cast<int>(sweepSounds.size()) - 2);
    source->clip = sweepSounds[static_cast<size_t>(world().random().RangeInt(0, last))];
    source->Play();
}

}  // namespace game
