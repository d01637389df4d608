// The watering game of the spring scene: water drops from the can that reach the bed are counted,
// and hidden plants pop up one by one as the count passes their thresholds; the last one up
// completes the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/IDelegateTrigger.h"
#include "game/props/IWateringSystemListener.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class WateringCanScript;

class WateringGameScript : public engine::Component, public IDelegateTrigger, public IWateringSystemListener {
public:
    static constexpr int kFirstThreshold = 40;
    static constexpr int kMinThreshold = 200;
    static constexpr float kSuccessDelay = 0.3f;
    static constexpr float kCompletionDelay = 3;
    static constexpr const char* kPopupsChildName = "WateringPopups";

    engine::Ref<WateringCanScript> wateringCan;
    std::string wateringMusic;  // kept for the scene data; the game does not play it
    engine::Ref<engine::Collider> waterParticleTrigger;
    engine::Ref<engine::AudioSource> popupSound, successSound, completedSound, yaySound;
    std::vector<engine::Ref<engine::Object>> waterables;
    int nextWaterablePopup = 0;
    int waterParticlesTriggered = 0;
    int maxWaterParticlesNeeded = 5000;  // exclusive upper bound of the drawn thresholds
    std::vector<int> waterableSpawnParticleCounts;

    bool AllUp() const { return nextWaterablePopup >= static_cast<int>(waterables.size()); }

    void OnWaterParticleEnteredTrigger(WaterParticleTrigger& trigger, int count) override;
    void OnDelegateTriggerEnter2D(DelegateTrigger& trigger, engine::Collider& other) override;
    void OnDelegateTriggerExit2D(DelegateTrigger& trigger, engine::Collider& other) override;

    void OnStart() override;

private:
    engine::Routine Complete();
};

}  // namespace game
