#include "game/world/MoonScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/characters/OrbitScript.h"
#include "game/world/EffectLink.h"

namespace game {

void MoonScript::OnCreate() {
    if (!orbitScript) orbitScript = GetComponent<OrbitScript>();
    EffectLink::SetAnimation(object(), 1, "idle_rotate", true);
    EffectLink::SetAnimation(object(), 2, "idle_sleepy", true);
}

void MoonScript::OnTimeUpdated(Clock clock) {
    if (auto* orbit = orbitScript.get()) orbit->SetOrbitPhase(moonRise, moonSet, clock);
}

void MoonScript::OnTouchUp(bool countsAsTap) {
    (void)countsAsTap;
    EffectLink::SetAnimation(object(), 1, "reaction_bounce", false);
    EffectLink::AddAnimation(object(), 1, "idle_rotate", true, 0);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace game
