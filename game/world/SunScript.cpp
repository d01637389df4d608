#include "game/world/SunScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/characters/OrbitScript.h"
#include "game/world/EffectLink.h"

namespace game {

void SunScript::OnCreate() {
    if (!orbitScript) orbitScript = GetComponent<OrbitScript>();
    EffectLink::SetAnimation(object(), 1, "glow_rotate", true);
    EffectLink::SetAnimation(object(), 2, "look_around", true);
}

void SunScript::OnTimeUpdated(Clock clock) {
    if (auto* orbit = orbitScript.get()) orbit->SetOrbitPhase(sunRise, sunSet, clock);
}

// Any touch-up bounces, tap or not.
void SunScript::OnTouchUp(bool countsAsTap) {
    (void)countsAsTap;
    EffectLink::SetAnimation(object(), 3, "reaction_bounce", false);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace game
