/*
 * Runs the pump as a small state machine. OnStart chooses IDLE or EMPTY from the pond's level, a
 * press opens the valve, and a delayed routine moves on to WATERING, during which Update waters
 * the plant. Letting go returns to IDLE, and Update switches to EMPTY when the pond has run out.
 * State changes go through EnterState, which keeps the particles, the pouring sound and the pond's
 * drain in step with the state.
 */
#include "game/props/WaterPumpScript.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/props/IWaterableObject.h"
#include "game/props/PondScript.h"

namespace game {

void WaterPumpScript::OnStart() {
    if (engine::Object* o = waterableObject.get()) {
        // The first component that can be watered is taken; further ones on the object are
        // ignored.
        for (auto& c : o->components())
            if (auto* w = dynamic_cast<IWaterableObject*>(c.get())) {
                waterableObjectScript = w;
                break;
            }
    }
    SetEmission(false);
    startTime = static_cast<float>(world().time().time());
    startY = object().localPosition().y;
    ShowTapMe();
    const PondScript* pond = pondScript.get();
    EnterState(pond && pond->GetWaterLevel() > 0 ? State::IDLE : State::EMPTY);
}

void WaterPumpScript::EnterState(State newState) {
    switch (newState) {
        case State::WATERING:
            // Watering can only follow an open valve. Returning here also skips the assignment at
            // the end, so a delay that ends after the pump was let go changes nothing.
            if (state != State::OPEN_VALVE) return;
            SetEmission(true);
            SetPondDrain(kDrainSpeed);
            break;
        case State::OPEN_VALVE:
            SetEmission(true);
            if (engine::AudioSource* s = pouringWaterSound.get()) s->Play();
            SetPondDrain(kDrainSpeed);
            break;
        case State::IDLE:
        case State::EMPTY:
            SetEmission(false);
            if (engine::AudioSource* s = pouringWaterSound.get()) s->Stop();
            SetPondDrain(0);
            break;
    }
    state = newState;
}

void WaterPumpScript::Update() {
    if (state == State::WATERING)
        if (IWaterableObject* w = waterableObjectScript.get()) w->OnWateringUpdate();
    if (const PondScript* pond = pondScript.get()) {
        const float level = pond->GetWaterLevel();
        // The two limits keep the state from flickering near zero: at a level of 0.05 neither
        // branch runs, and an empty pump becomes usable here only from 0.1.
        if (level <= 0) EnterState(State::EMPTY);
        else if (level >= kUsableLevel && state == State::EMPTY) EnterState(State::IDLE);
    }
    engine::Vec3 p = object().localPosition();
    // Swings one unit above and below startY, once in about 6.3 seconds. The sine starts at 0, so
    // the pump does not jump on its first frame.
    p.y = startY + std::sin(static_cast<float>(world().time().time()) - startTime);
    object().SetLocalPosition(p);
}

void WaterPumpScript::OnTouchDown() {
    if (state != State::IDLE) return;
    EnterState(State::OPEN_VALVE);
    HideBubble();
    if (engine::AudioSource* s = openValveSound.get()) s->Play();
    const engine::ParticleSystem* ps = waterParticles.get();
    // The shortest particle lifetime serves as the time the stream needs to arrive; without
    // particles watering follows with no delay.
    StartRoutine(WaterAfter(ps ? ps->startLifetime.min : 0));
}

engine::Routine WaterPumpScript::WaterAfter(float seconds) {
    co_await engine::Seconds(seconds);
    EnterState(State::WATERING);  // ignored unless the valve is still open
}

void WaterPumpScript::OnTouchUp(bool) { Release(); }
void WaterPumpScript::OnTouchCancelled() { Release(); }

// Tests against the collider where it is now, so the same screen point can give another answer
// later as the pump bobs. Without a camera or collider nothing counts as under the finger.
bool WaterPumpScript::IsUnder(engine::Vec2 screen) const {
    engine::Camera* cam = engine::Camera::main(world());
    const auto* collider = GetComponent<engine::Collider>();
    return cam && collider && collider->OverlapPoint(cam->ScreenToWorldPoint({screen, 0}).xy());
}

void WaterPumpScript::OnRawTouchBegan(int touchId, engine::Vec2 position) {
    if (IsUnder(position)) holdingFinger_ = touchId;
}

void WaterPumpScript::OnRawTouchEnded(int touchId, engine::Vec2 position) {
    // Other fingers lifted elsewhere must not close a valve they do not hold.
    if (touchId != holdingFinger_) return;
    holdingFinger_ = -1;
    // Lifted over the pump, its touch up closes the valve; lifted elsewhere, nothing else would.
    if (!IsUnder(position) && (state == State::OPEN_VALVE || state == State::WATERING)) Release();
}

void WaterPumpScript::OnRawTouchCanceled(int touchId) {
    // Only forgets the finger; closing the valve is left to OnTouchCancelled.
    if (touchId == holdingFinger_) holdingFinger_ = -1;
}

void WaterPumpScript::Release() {
    EnterState(State::IDLE);
    HideBubble();
    if (engine::AudioSource* s = openValveSound.get()) s->Play();
}

void WaterPumpScript::SetEmission(bool on) {
    if (engine::ParticleSystem* ps = waterParticles.get()) {
        // Switching off stops new drops but does not stop the system itself; switching on starts
        // it only if it is not playing yet.
        ps->emissionEnabled = on;
        if (on && !ps->isPlaying()) ps->Play();
    }
}

void WaterPumpScript::SetPondDrain(float speed) {
    // The drain is a negative fill speed, and 0 ends it.
    if (PondScript* pond = pondScript.get()) pond->SetFillSpeed(speed);
}

MoodIndicatorScript* WaterPumpScript::Bubble() const {
    engine::Object* o = indicatorBubble.get();
    return o ? o->GetComponent<MoodIndicatorScript>() : nullptr;
}

void WaterPumpScript::ShowTapMe() {
    if (MoodIndicatorScript* bubble = Bubble()) bubble->SetSprite(Mood::SpriteType::TAP_ME, 0);
}

void WaterPumpScript::HideBubble() {
    if (MoodIndicatorScript* bubble = Bubble()) bubble->DisappearAnimated();
}

}  // namespace game
