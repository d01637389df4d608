/*
 * Sets the rise time and two looping skeleton tracks when the moon is made, then hands every clock
 * update to the orbit script, which does the placing; a touch plays a bounce and a sound without
 * altering the orbit.
 */
#include "game/world/MoonScript.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/characters/OrbitScript.h"

namespace game {

void MoonScript::OnCreate() {
    if (std::isfinite(riseHour)) {
        // Rounding to whole minutes turns 20.5 into 1230, so 20:30; the cap of 23.99 gives 1439,
        // so the latest rise is 23:59.
        const int minutes = static_cast<int>(std::lround(std::clamp(riseHour, 0.0f, 23.99f) * 60));
        moonRise = Clock(minutes / 60, minutes % 60, 0, 0.0, 0);
    }
    if (!orbitScript) orbitScript = GetComponent<OrbitScript>();
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(1, "idle_rotate", true);
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(2, "idle_sleepy", true);
}

void MoonScript::OnTimeUpdated(Clock clock) {
    if (auto* orbit = orbitScript.get()) orbit->SetOrbitPhase(moonRise, moonSet, clock);
}

void MoonScript::OnTouchUp(bool countsAsTap) {
    (void)countsAsTap;
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(1, "reaction_bounce", false);
    // Queued on the same track, so the loop returns once the bounce has ended.
    if (auto* s = skeleton_.Get(*this)) s->AddAnimation(1, "idle_rotate", true, 0);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace game
