/*
 * Plays the collected sound when an object tagged as a house part enters; a missing sound is
 * simply skipped.
 */
#include "game/activities/ForestHarvestHousePartsTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace game {

void ForestHarvestHousePartsTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("ForestHarvestHousePart")) return;
    if (auto* sound = housePartCollectedSound.get()) sound->Play();
}

}  // namespace game
