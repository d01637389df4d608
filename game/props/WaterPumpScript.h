// The water pump by the pond: held down, it opens its valve, and once the stream has reached the
// plant it waters it every frame while draining the pond. It bobs gently all the while, so a held
// finger may end up off it: lifting that finger anywhere still closes the valve.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/IRawInputListener.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class IWaterableObject;
class MoodIndicatorScript;
class PondScript;

class WaterPumpScript : public engine::Component, public ITouchable, public IRawInputListener {
public:
    enum class State : int32_t { EMPTY = 0, IDLE = 1, OPEN_VALVE = 2, WATERING = 3 };

    static constexpr float kDrainSpeed = -0.05f;
    static constexpr float kUsableLevel = 0.1f;

    engine::Ref<engine::Object> waterableObject;
    engine::Ref<IWaterableObject> waterableObjectScript;
    engine::Ref<engine::Object> indicatorBubble;
    engine::Ref<PondScript> pondScript;
    engine::Ref<engine::ParticleSystem> waterParticles;
    engine::Ref<engine::AudioSource> pouringWaterSound, openValveSound;
    float startTime = 0;
    float startY = 0;
    State state = State::IDLE;

    void EnterState(State newState);

    void OnStart() override;
    void Update() override;
    void OnTouchDown() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnTouchCancelled() override;
    void OnRawTouchBegan(int touchId, engine::Vec2 position) override;
    void OnRawTouchEnded(int touchId, engine::Vec2 position) override;
    void OnRawTouchCanceled(int touchId) override;

private:
    void SetEmission(bool on);
    void SetPondDrain(float speed);
    void Release();
    engine::Routine WaterAfter(float seconds);

    int holdingFinger_ = -1;
    bool IsUnder(engine::Vec2 screen) const;
    MoodIndicatorScript* Bubble() const;
    void ShowTapMe();
    void HideBubble();
};

}  // namespace game
