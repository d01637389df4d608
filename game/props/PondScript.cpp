/*
 * Each frame Update sets the rain's fill speed and moves the water level by the total speed.
 * SetWaterLevel keeps the level within 0 and 1 and announces the moment the pond becomes full or
 * empty to the observers, the bubble and the sounds. Splashes are separate from the level: a touch
 * on the pond's collider splashes at that spot, while the MakeSplash without arguments hits the
 * middle and may make the swimmers jump.
 */
#include "game/props/PondScript.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/characters/IPondObserver.h"
#include "game/characters/ISwimmingBehavior.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/props/WaterSurface.h"
#include "game/util/FindService.h"
#include "game/world/WeatherManager.h"

namespace game {

void PondScript::OnStart() {
    if (bubbleTemplate.valid()) {
        if (engine::Object* bubble = world().Instantiate(bubbleTemplate, &object())) {
            bubble->SetLocalPosition({0, 0, 0});
            bubble->SetLocalScale({1, 1, 1});
            indicatorBubble = bubble;
        }
    }
    // The swimmers are gathered once, from the pond's children at start; the list is emptied first
    // so that none is entered twice.
    swimmingBehaviors.clear();
    for (ISwimmingBehavior* s : object().GetComponentsInChildren<ISwimmingBehavior>()) swimmingBehaviors.emplace_back(s);
}

// The level is checked before the speed, so a pond at level 1 counts as FULL even while its total
// speed is negative; it becomes DRAINING once the level has dropped below 1.
PondScript::State PondScript::CurrentState() const {
    if (waterLevel >= 1) return State::FULL;
    if (waterLevel <= 0) return State::EMPTY;
    const float s = TotalFillSpeed();
    if (std::fabs(s) < 0.0001f) return State::IDLE;
    return s > 0 ? State::FILLING : State::DRAINING;
}

void PondScript::Update() {
    const WeatherManager* weather = FindService<WeatherManager>(world());
    // Written anew every frame, so it returns to 0 as soon as the rain stops, and stays 0 without
    // a weather manager.
    naturalFillSpeed = weather && weather->GetWeather() == Weather::RAINING ? kRainFillSpeed : 0;
    const float s = TotalFillSpeed();
    if (std::fabs(s) > 0.001f) SetWaterLevel(waterLevel + world().time().deltaTime() * s);
}

void PondScript::SetWaterLevel(float level) {
    // State and level must be read before the assignment below, since CurrentState looks at
    // waterLevel.
    const State oldState = CurrentState();
    const float oldLevel = waterLevel;
    waterLevel = std::clamp(level, 0.0f, 1.0f);
    // Compares the old level with the requested, unclamped one, so only the crossing is announced:
    // going from 0.98 to 1.02 stores 1 and reports a filled pond, while a further call from 1
    // reports nothing.
    if (oldLevel < 1 && oldState != State::FULL && level >= 1) {
        world().log().Debug("Pond filled");
        TellObservers(true);
        if (MoodIndicatorScript* bubble = Bubble()) bubble->SetSprite(Mood::SpriteType::LOVE, kFilledMoodSeconds);
        if (auto* s = pondFilledSound.get()) s->Play();
    } else if (oldState != State::EMPTY && oldLevel > 0 && level <= 0) {
        world().log().Debug("Pond drained");
        TellObservers(false);
        if (MoodIndicatorScript* bubble = Bubble()) bubble->SetSprite(Mood::SpriteType::NO_WATER, 0);
        if (auto* s = pondDrainedSound.get()) s->Play();
    }
}

void PondScript::TellObservers(bool filled) {
    // The collider may be null and is passed on as it is, so observers have to allow for that.
    auto* collider = GetComponent<engine::Collider>();
    for (IPondObserver* o : world().FindObjectsOfType<IPondObserver>()) {
        if (filled) o->OnPondFilled(object(), collider);
        else o->OnPondDrained(object(), collider);
    }
}

MoodIndicatorScript* PondScript::Bubble() const {
    engine::Object* bubble = indicatorBubble.get();
    return bubble ? bubble->GetComponent<MoodIndicatorScript>() : nullptr;
}

WaterSurface* PondScript::Surface() const {
    engine::Object* water = waterObject.get();
    return water ? water->GetComponent<WaterSurface>() : nullptr;
}

// The sound plays even when there is no water surface to disturb.
void PondScript::MakeSplash(float xPosition, float speedY) {
    if (WaterSurface* s = Surface()) s->Splash(xPosition, speedY);
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
}

void PondScript::MakeSplash() {
    if (WaterSurface* s = Surface()) s->SplashMiddle(kMiddleSplashSpeed);
    // With jumping on tap switched off, the surface still moves, but there is no sound and no
    // swimmer jumps.
    if (!enableJumpingOnTap) return;
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    for (auto& swimmer : swimmingBehaviors)
        if (ISwimmingBehavior* s = swimmer.get()) s->Jump();
}

void PondScript::OnRawTouchEnded(int, engine::Vec2 position) {
    engine::Camera* cam = engine::Camera::main(world());
    auto* collider = GetComponent<engine::Collider>();
    if (!cam || !collider) return;
    // The touch arrives in screen pixels, so it has to be converted before it can be tested
    // against the collider, which lies in world space.
    const engine::Vec2 p = cam->ScreenToWorldPoint({position, 0}).xy();
    if (collider->OverlapPoint(p)) MakeSplash(p.x, kTouchSplashSpeed);
}

}  // namespace game
