/*
 * Raises the plant's health while something calls OnWateringUpdate, and derives its state from
 * that health. The mood bubble and the sound react to changes of state, not to each rise in
 * health. A tap works the other way round: the plant asks the watering sources in the world to
 * come and water it.
 */
#include "game/props/WaterablePlantScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/props/IWateringSource.h"

namespace game {

WaterableObjectState WaterablePlantScript::StateFromHealth(float health) {
    if (health <= kDryLevel) return WaterableObjectState::DRY;
    // Full health needs exactly 1, which the clamp in OnWateringUpdate makes reachable.
    if (health < 1) return WaterableObjectState::HALF_HEALTH;
    return WaterableObjectState::FULL_HEALTH;
}

void WaterablePlantScript::OnStart() {
    // Without a template or its script, indicatorScript is not set here and ShowMood has nothing
    // to show on.
    if (bubbleTemplate.valid()) {
        if (engine::Object* bubble = world().Instantiate(bubbleTemplate, &object())) {
            bubble->SetLocalPosition({0, kBubbleY, 0});
            indicatorBubble = bubble;
            indicatorScript = bubble->GetComponent<MoodIndicatorScript>();
        }
    }
    if (healthLevel < 1) ShowMood(WaterableObjectState::DRY);
    // Set directly and not through UpdateState, so a plant that starts at full health shows no
    // love and plays no sound.
    state = StateFromHealth(healthLevel);
}

engine::Collider* WaterablePlantScript::GetWaterableCollider() { return GetComponent<engine::Collider>(); }
engine::Collider* WaterablePlantScript::GetEatableCollider() const { return GetComponent<engine::Collider>(); }

WaterableObjectState WaterablePlantScript::OnWateringUpdate() {
    healthLevel = std::clamp(healthLevel + kHealthPerSecond * world().time().deltaTime(), 0.0f, 1.0f);
    UpdateState();
    return state;
}

void WaterablePlantScript::UpdateState() {
    const WaterableObjectState s = StateFromHealth(healthLevel);
    // Watering calls this over and over; without the early return the bubble and the sound would
    // restart each time.
    if (s == state) return;
    ShowMood(s);
    if (s == WaterableObjectState::FULL_HEALTH)
        if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    state = s;
}

void WaterablePlantScript::SetScaleY(float scaleY) {
    engine::Vec3 s = object().localScale();
    s.y = scaleY;
    object().SetLocalScale(s);
    if (engine::Object* bubble = indicatorBubble.get()) {
        engine::Vec3 b = bubble->localScale();
        // The bubble is a child and takes on the plant's scale, so the inverse keeps its height:
        // at 0.5 it gets 2, which multiplies back to 1. A scale of 0 has no inverse and uses 1.
        b.y = scaleY != 0 ? 1 / scaleY : 1;
        bubble->SetLocalScale(b);
    }
}

void WaterablePlantScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    // The first source that accepts ends the search, so one tap does not set off several.
    for (IWateringSource* source : world().FindObjectsOfType<IWateringSource>())
        if (source->OnRequestWatering(*this)) return;
}

void WaterablePlantScript::ShowMood(WaterableObjectState s) {
    MoodIndicatorScript* bubble = indicatorScript.get();
    if (!bubble) return;
    switch (s) {
        case WaterableObjectState::DRY: bubble->SetSprite(Mood::SpriteType::WATER_ME, 0); break;
        case WaterableObjectState::HALF_HEALTH: bubble->SetSprite(Mood::SpriteType::WATER_DROP, 0); break;
        case WaterableObjectState::FULL_HEALTH: bubble->SetSprite(Mood::SpriteType::LOVE, kLoveSeconds); break;
    }
}

}  // namespace game
