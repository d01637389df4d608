/*
 * Keeps a cloud's rain flag, particle rate and rain sound in step through SetRaining, which
 * creation calls once to start dry. A counted tap outside the cool-down plays a reaction and flips
 * the rain. The cool-down guards taps only: SetRaining and ToggleRain work at any moment.
 */
#include "game/world/WeatherCloudBehavior.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"

namespace game {

void WeatherCloudBehavior::OnCreate() {
    SetRaining(false);
}

void WeatherCloudBehavior::OnStart() {
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(1, "idle_eyes", true);
}

void WeatherCloudBehavior::SetRaining(bool rainEnabled) {
    isRaining_ = rainEnabled;
    if (auto* emitterObject = rainEmitter.get()) {
        // The object ends up active whether it rains or not; the rate set below decides if new
        // drops appear.
        emitterObject->SetActive(false);
        emitterObject->SetActive(true);
        if (auto* p = emitterObject->GetComponent<engine::ParticleSystem>()) p->rateOverTime = rainEnabled ? kRainRate : 0;
    }
    if (auto* sound = rainSound.get()) {
        if (rainEnabled)
            sound->Play();
        else
            sound->Stop();
    }
}

bool WeatherCloudBehavior::IsCoolingDown() const {
    // The margin absorbs rounding at the very end: with an end at 12.0, a time of 11.99995 no
    // longer counts as cooling down.
    return world().time().time() + 1e-4 < coolDownEnds_;
}

void WeatherCloudBehavior::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    // A time stamp rather than a timer: a timer would die with a deactivated cloud and leave
    // it cooling down for good.
    if (IsCoolingDown()) return;
    coolDownEnds_ = world().time().time() + kTapCoolDownSeconds;
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(2, "reaction_tap", false);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    SetRaining(!isRaining_);
}

}  // namespace game
