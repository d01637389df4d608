// The grown-up's choice of sound on or off, kept in the stored settings. The hub's parent switch
// changes it; start-up applies it before the first scene plays a note.
#pragma once

namespace engine {
class World;
}

namespace game::SoundChoice {

// Whether the stored settings say the sound is off.
bool IsSoundOff(engine::World& world);
// Sets the sound off or on, stores the choice and applies it.
void SetSoundOff(engine::World& world, bool off);
// Applies the stored choice.
void ApplyStored(engine::World& world);

}  // namespace game::SoundChoice
