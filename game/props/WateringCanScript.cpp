/*
 * Runs the can's water level and switches its pouring on and off. Each frame Update adds the sum
 * of two speeds to the level, a negative one set by SetWaterEmission and a positive one set by
 * ReadRain, and reacts when the level crosses zero. Dragging starts and ends the pour through
 * StartWatering and StopWatering, which pair the tilt with the shower. The live shower object is
 * itself the pouring flag, so the references to it are set and cleared together with the pouring
 * speed. SetWaterParticleListener has to come before a pour to affect it.
 */
#include "game/props/WateringCanScript.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/FingerGuide.h"
#include "game/props/IWateringSystemListener.h"
#include "game/props/WaterParticleTrigger.h"
#include "game/props/WaterSurface.h"
#include "game/world/WeatherCloudBehavior.h"

namespace game {

void WateringCanScript::OnCreate() {
    rigidbody = GetComponent<engine::Rigidbody2D>();
    if (auto* d = GetComponent<DraggableRigidBody>()) {
        draggable_ = d;
        d->SetListener(this);
    }
    // Puts the can in its resting state: no shower, no pouring sound and a pouring speed of zero.
    SetWaterEmission(false);
}

void WateringCanScript::SetWaterParticleListener(IWateringSystemListener* listener, engine::Collider* forTrigger) {
    // Both values are read only when a shower is created, so a shower already falling keeps the
    // listener and trigger it began with.
    wateringSystemListener = listener;
    waterParticleTrigger = forTrigger;
}

bool WateringCanScript::IsDragged() const {
    const DraggableRigidBody* d = draggable_.get();
    return d && d->IsDragged();
}

void WateringCanScript::Update() {
    const float old = currentFillState;
    // A full can pours dry in 10 seconds (-0.1 per second) and rain alone fills it in 5 (0.2).
    // Pouring in the rain nets 0.1, so the level still rises.
    currentFillState = std::clamp(old + FillSpeed() * world().time().deltaTime(), 0.0f, 1.0f);
    // Compares the levels before and after the step, so each crossing of zero acts once and an
    // empty can at rest stays quiet. A can still held when rain lifts it off zero starts pouring
    // again without a new drag.
    if (old > 0 && currentFillState <= 0) RunEmpty();
    else if (old <= 0 && currentFillState > 0 && IsDragged()) StartWatering();

    if (WaterSurface* s = waterSurface.get()) {
        engine::Vec3 p = s->object().localPosition();
        // Linear between the two heights: with a minimum of -1 and a maximum of 1, a level of 0.25
        // puts the surface at -0.5.
        p.y = waterSurfaceMinY + (waterSurfaceMaxY - waterSurfaceMinY) * currentFillState;
        s->object().SetLocalPosition(p);
    }
}

void WateringCanScript::LateUpdate() {
    // After the tilt tween of this frame: the water inside stays level however the can turns.
    if (WaterSurface* s = waterSurface.get()) s->object().SetRotation(0);
}

void WateringCanScript::OnDragBegin(DraggableRigidBody&) {
    // A second finger taking the can over while it pours keeps the one shower.
    if (IsPouring()) return;
    StartWatering();
}

void WateringCanScript::OnDragEnd(DraggableRigidBody&) { StopWatering(); }

void WateringCanScript::StartWatering() {
    // Picking up an empty can gives the same sound, bubble and guide as running dry, and leaves it
    // upright.
    if (currentFillState <= 0) {
        RunEmpty();
        return;
    }
    Tilt(kTiltDegrees);
    SetWaterEmission(true);
}

void WateringCanScript::StopWatering() {
    Tilt(0);
    SetWaterEmission(false);
}

void WateringCanScript::Tilt(float degrees) {
    engine::Tween::RotateWorldShortest(object(), degrees, kTiltSeconds);
    // Clears the spin the body had from physics, so it does not start the tilt with it.
    if (engine::Rigidbody2D* rb = rigidbody.get()) rb->SetAngularVelocity(0);
}

void WateringCanScript::RunEmpty() {
    if (engine::AudioSource* s = emptySound.get()) s->Play();
    StopWatering();
    ShowNoWater();
    // A guide already repeating is not begun again.
    if (FingerGuide* guide = refillGuide.get(); guide && !refilledByRain && !guide->repeat) {
        guide->repeat = true;
        guide->Begin();
    }
}

void WateringCanScript::SetWaterEmission(bool emissionEnabled) {
    if (emissionEnabled) {
        // A second shower would overwrite showerObject_, and the first would then never be stopped
        // or destroyed.
        if (IsPouring()) return;  // one can, one shower
        engine::Object* shower = showerTemplate.valid() ? world().Instantiate(showerTemplate, &object()) : nullptr;
        if (!shower) {
            world().log().Error("WateringCanScript on \"" + object().path() + "\" has no shower template to pour");
            // Leaves before the pouring speed is set, so a can that shows no water does not drain.
            return;
        }
        showerObject_ = shower;
        auto* trigger = shower->GetComponent<WaterParticleTrigger>();
        if (trigger) trigger->listener = wateringSystemListener;
        if (!trigger || !wateringSystemListener)
            world().log().Error("The water particle trigger of \"" + object().path() + "\" has no listener");
        waterParticles = shower->GetComponent<engine::ParticleSystem>();
        if (engine::ParticleSystem* ps = waterParticles.get()) {
            std::vector<engine::Collider*> triggers;
            if (engine::Collider* c = waterParticleTrigger.get()) triggers.push_back(c);
            ps->SetTriggerColliders(triggers);
            ps->Play();
        }
        if (engine::AudioSource* s = pouringSound.get()) s->Play();
        fillSpeedOfWatering = kPouringFillSpeed;
        if (WaterSurface* s = waterSurface.get()) s->SplashMiddle(kPourSplashSpeed);
        return;
    }
    world().log().Debug("STOP particle system");
    if (engine::Object* shower = showerObject_.get()) {
        if (engine::ParticleSystem* ps = waterParticles.get()) ps->Stop();
        // The old shower outlives the pour by three seconds, but its references are dropped at
        // once. IsPouring is therefore false right away, and a new pour can begin while the old
        // one lingers.
        world().Destroy(shower, kShowerLingerSeconds);
    }
    showerObject_.Reset();
    waterParticles.Reset();
    if (engine::AudioSource* s = pouringSound.get()) s->Stop();
    fillSpeedOfWatering = 0;
}

void WateringCanScript::ReadRain(engine::Collider& other) {
    if (!other.object().CompareTag(kRainAreaTag)) return;
    const auto* cloud = other.GetComponentInParent<WeatherCloudBehavior>();
    // Runs on enter and on stay, so the speed follows a cloud that starts or stops raining while
    // the can is under it.
    fillSpeedOfRain = cloud && cloud->IsRaining() ? kRainFillSpeed : 0;
    if (fillSpeedOfRain > 0 && !refilledByRain) {
        refilledByRain = true;
        if (FingerGuide* guide = refillGuide.get()) guide->repeat = false;
    }
}

void WateringCanScript::OnTriggerExit(engine::Collider& other) {
    if (other.object().CompareTag(kRainAreaTag)) fillSpeedOfRain = 0;
}

void WateringCanScript::ShowNoWater() {
    if (MoodIndicatorScript* bubble = moodIndicator.get()) bubble->SetSprite(Mood::SpriteType::NO_WATER, kNoWaterSeconds);
}

}  // namespace game
