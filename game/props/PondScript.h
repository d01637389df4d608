// A pond: a water level between empty and full that rain fills and the pump drains, telling its
// observers when it becomes full or runs dry. A finger lifted on the water splashes its surface.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/characters/IPond.h"
#include "game/input/IGestureListener.h"
#include "game/input/IRawInputListener.h"
#include "game/input/ITouchable.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class ISwimmingBehavior;
class MoodIndicatorScript;
class WaterSurface;

class PondScript : public engine::Component,
                   public ITouchable,
                   public IGestureListener,
                   public IRawInputListener,
                   public IPond {
public:
    // The same numbers are listed again where PondScript.State is registered for scene data, so a
    // value added or renumbered here needs the matching change there.
    enum class State : int32_t { EMPTY = 0, FILLING = 1, DRAINING = 2, IDLE = 3, FULL = 4 };

    static constexpr float kRainFillSpeed = 0.05f;
    static constexpr float kTouchSplashSpeed = 2;
    static constexpr float kMiddleSplashSpeed = 3;
    static constexpr float kFilledMoodSeconds = 5;

    engine::Ref<engine::Object> waterObject;  // carries the WaterSurface
    engine::Template bubbleTemplate;
    engine::Ref<engine::Object> indicatorBubble;
    engine::Ref<engine::AudioSource> pondFilledSound, pondDrainedSound;
    bool enableJumpingOnTap = true;
    std::vector<engine::Ref<ISwimmingBehavior>> swimmingBehaviors;
    float initialWaterLevel = 1;
    // The live level. OnCreate overwrites it with initialWaterLevel, so a value stored here before
    // creation is lost.
    float waterLevel = 1;
    float naturalFillSpeed = 0;
    float externalFillSpeed = 0;

    // No member stores the state, so it is worked out on call and cannot go stale when the level
    // or a fill speed changes.
    State CurrentState() const;
    // Negative speeds drain. A natural 0.05 with an external -0.05, the pump's drain speed, gives
    // 0, so the two cancel out.
    float TotalFillSpeed() const { return naturalFillSpeed + externalFillSpeed; }
    float GetWaterLevel() const { return waterLevel; }
    // Replaces the external speed instead of adding to it: the last caller wins, and passing 0
    // ends its effect while naturalFillSpeed stays as it was.
    void SetFillSpeed(float fillSpeed) { externalFillSpeed = fillSpeed; }
    void SetWaterLevel(float level);
    void MakeSplash(float xPosition, float speedY) override;
    void MakeSplash();

    engine::Object& PondObject() override { return object(); }
    // Runs before OnStart, so the starting level is already in place there.
    void OnCreate() override { waterLevel = initialWaterLevel; }
    void OnStart() override;
    void Update() override;
    // Swipes leave the water alone; touch input comes in through OnRawTouchEnded.
    void OnSwipe(engine::Vec2, engine::Vec2) override {}
    void OnRawTouchEnded(int touchId, engine::Vec2 position) override;

private:
    WaterSurface* Surface() const;
    MoodIndicatorScript* Bubble() const;
    void TellObservers(bool filled);
};

}  // namespace game
