/*
 * Keeps the sound choice as one stored integer and turns it into the mixer's master volume, 0 or
 * 1. SetSoundOff writes before calling ApplyStored, which reads the setting back.
 */
#include "game/app/SoundChoice.h"

#include "engine/audio/AudioSystem.h"
#include "engine/storage/Settings.h"
#include "engine/world/World.h"
#include "game/app/StoredKeys.h"

namespace game::SoundChoice {

bool IsSoundOff(engine::World& world) { return world.settings().GetInt(StoredKeys::SOUND_OFF, 0) != 0; }

void SetSoundOff(engine::World& world, bool off) {
    world.settings().SetInt(StoredKeys::SOUND_OFF, off ? 1 : 0);
    ApplyStored(world);
}

void ApplyStored(engine::World& world) { world.audio().mixer().SetMasterVolume(IsSoundOff(world) ? 0.0f : 1.0f); }

}  // namespace game::SoundChoice
