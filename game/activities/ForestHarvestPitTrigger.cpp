/*
 * Plays the drop sound when a harvestable tree enters, then has it destroyed after a random 0.5 to
 * 1 second.
 */
#include "game/activities/ForestHarvestPitTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"

namespace game {

void ForestHarvestPitTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Object& tree = other.object();
    if (!tree.CompareTag("ForestHarvestableTree")) return;
    if (auto* sound = dropToPitSound.get()) sound->Play();
    world().Destroy(&tree, world().random().Range(kMinRemoveDelay, kMaxRemoveDelay));
}

}  // namespace game
