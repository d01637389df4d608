// The watering can: dragged by a finger it tilts and pours a shower of water drops, emptying as it
// pours; rain refills it (a finger guide shows how, until the child has done it once). Its own water surface sinks with its level and stays horizontal.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/input/IDraggableRigidBodyListener.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace game {

class DraggableRigidBody;
class FingerGuide;
class IWateringSystemListener;
class MoodIndicatorScript;
class WaterSurface;

class WateringCanScript : public engine::Component, public IDraggableRigidBodyListener {
public:
    static constexpr float kTiltDegrees = 45;
    static constexpr float kTiltSeconds = 0.5f;
    // Fill speeds are fractions of a full can per second, negative when water leaves.
    static constexpr float kPouringFillSpeed = -0.1f;
    // Twice the pouring speed, so an idle can fills from empty in 5 seconds.
    static constexpr float kRainFillSpeed = 0.2f;
    static constexpr float kPourSplashSpeed = 0.2f;
    static constexpr float kShowerLingerSeconds = 3;
    static constexpr float kNoWaterSeconds = 3;
    static constexpr const char* kRainAreaTag = "RainAreaTrigger";

    engine::Ref<WaterSurface> waterSurface;
    engine::Ref<engine::ParticleSystem> waterParticles;  // the pouring shower's; empty otherwise
    engine::Template showerTemplate;
    engine::Ref<MoodIndicatorScript> moodIndicator;
    engine::Ref<engine::AudioSource> pouringSound, emptySound;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    float waterSurfaceMinY = 0, waterSurfaceMaxY = 0;
    float currentFillState = 1;
    float fillSpeedOfWatering = 0;
    float fillSpeedOfRain = 0;
    engine::Ref<IWateringSystemListener> wateringSystemListener;
    engine::Ref<engine::Collider> waterParticleTrigger;
    // Shown each time the can runs dry until rain has once filled it: how to fill it again.
    engine::Ref<FingerGuide> refillGuide;
    bool refilledByRain = false;

    float FillSpeed() const { return fillSpeedOfWatering + fillSpeedOfRain; }
    bool IsEmpty() const { return currentFillState <= 0; }
    // Goes by the shower, not the finger: a can held while empty is not pouring.
    bool IsPouring() const { return showerObject_.get() != nullptr; }
    void SetWaterParticleListener(IWateringSystemListener* listener, engine::Collider* forTrigger);
    // Asking for true during a pour changes nothing; false may be repeated without harm to the
    // state.
    void SetWaterEmission(bool emissionEnabled);

    void OnDragBegin(DraggableRigidBody& draggable) override;
    void OnDragEnd(DraggableRigidBody& draggable) override;

    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override { ReadRain(other); }
    // Read on stay as well as on enter, because a cloud can start or stop raining while the can is
    // under it.
    void OnTriggerStay(engine::Collider& other) override { ReadRain(other); }
    void OnTriggerExit(engine::Collider& other) override;

private:
    void StartWatering();
    void StopWatering();
    void RunEmpty();
    void Tilt(float degrees);
    void ReadRain(engine::Collider& other);
    bool IsDragged() const;

    void ShowNoWater();
    // Set only from the start of a pour to its stop; a lingering old shower is no longer
    // referenced.
    engine::Ref<engine::Object> showerObject_;
    engine::Ref<DraggableRigidBody> draggable_;
};

}  // namespace game
