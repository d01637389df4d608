/*
 * Passes each clock update to the orbit as a phase between sunrise and sunset, while two looping
 * animations run on tracks of their own and a touch plays a single bounce with a sound.
 */
#include "game/world/SunScript.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/world/OrbitScript.h"

namespace game {

void SunScript::OnCreate() {
    // An orbit given in the scene data wins over one on the same object.
    if (!orbitScript) orbitScript = GetComponent<OrbitScript>();
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(1, "glow_rotate", true);
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(2, "look_around", true);
}

void SunScript::OnTimeUpdated(Clock clock) {
    if (auto* orbit = orbitScript.get()) orbit->SetOrbitPhase(sunRise, sunSet, clock);
}

// Any touch-up bounces, tap or not.
void SunScript::OnTouchUp(bool countsAsTap) {
    (void)countsAsTap;
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(3, "reaction_bounce", false);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace game
