// A plant that wants water: its health rises while it is watered, and its bubble shows how it is
// doing (asking for water, a drop, a heart when it is well). A tap asks a watering source for water.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/input/ITouchable.h"
#include "game/props/IWaterableObject.h"

namespace game {

class MoodIndicatorScript;

class WaterablePlantScript : public engine::Component, public IWaterableObject, public ITouchable {
public:
    static constexpr float kHealthPerSecond = 0.3f;
    static constexpr float kDryLevel = 0.3f;
    static constexpr float kLoveSeconds = 5;
    static constexpr float kBubbleY = 5;

    float healthLevel = 0.3f;
    engine::Template bubbleTemplate;
    engine::Ref<engine::Object> indicatorBubble;
    engine::Ref<MoodIndicatorScript> indicatorScript;
    WaterableObjectState state = WaterableObjectState::DRY;

    static WaterableObjectState StateFromHealth(float health);
    // The plant's y scale; the bubble keeps its shape.
    void SetScaleY(float scaleY);

    engine::Object& GetWaterableObject() override { return object(); }
    engine::Collider* GetWaterableCollider() override;
    WaterableObjectState OnWateringUpdate() override;
    WaterableObjectState GetWaterableObjectState() const override { return state; }
    float GetWateringHealthLevel() const override { return healthLevel; }

    void OnTouchUp(bool countsAsTap) override;
    void OnStart() override;
    void Update() override { UpdateState(); }

private:
    void UpdateState();
    void ShowMood(WaterableObjectState newState);
};

}  // namespace game
