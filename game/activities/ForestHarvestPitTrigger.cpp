#include "game/activities/ForestHarvestPitTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace game {

void ForestHarvestPitTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Object& tree = other.object();
    if (!tree.CompareTag("ForestHarvestableTree")) return;
    if (auto* sound = dropToPitSound.get()) sound->Play();
    world().Destroy(&tree, world().random().Range(kMinRemoveDelay, kMaxRemoveDelay));
}

}  // namespace game
