/*
 * Moves a sun or a moon along its orbit by the world clock, with the differences between the two
 * held in a Kind record: times, idle animations and how a bounce is played. Time updates go to the
 * orbit script; touches affect only animation and sound.
 */
#include "game/world/SkyBodyScript.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/world/OrbitScript.h"

namespace game {

// The sun bounces on track 3, which neither idle uses, so nothing has to be queued afterwards.
const SkyBodyScript::Kind SkyBodyScript::kSun{
    {5, 30, 0, 0.0, 0}, {20, 0, 0, 0.0, 0}, "glow_rotate", "look_around", 3, nullptr};
// The moon bounces on track 1 and so replaces idle_rotate there; the last entry brings that loop
// back.
const SkyBodyScript::Kind SkyBodyScript::kMoon{
    {20, 30, 0, 0.0, 0}, {5, 0, 0, 0.0, 0}, "idle_rotate", "idle_sleepy", 1, "idle_rotate"};

void SkyBodyScript::OnCreate() {
    // A NaN or infinite riseHour leaves rise as it was. Otherwise 5.25 becomes 315 minutes, so
    // 5:15.
    if (std::isfinite(riseHour)) {
        const int minutes = static_cast<int>(std::lround(std::clamp(riseHour, 0.0f, 23.99f) * 60));
        rise = Clock(minutes / 60, minutes % 60, 0, 0.0, 0);
    }
    if (!orbitScript) orbitScript = GetComponent<OrbitScript>();
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(1, kind_.idle1, true);
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(2, kind_.idle2, true);
}

void SkyBodyScript::OnTimeUpdated(Clock clock) {
    if (auto* orbit = orbitScript.get()) orbit->SetOrbitPhase(rise, set, clock);
}

void SkyBodyScript::OnTouchUp(bool countsAsTap) {
    (void)countsAsTap;
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(kind_.bounceTrack, "reaction_bounce", false);
    if (kind_.afterBounce)
        if (auto* s = skeleton_.Get(*this)) s->AddAnimation(kind_.bounceTrack, kind_.afterBounce, true, 0);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace game
