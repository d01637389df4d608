// On the watering can's shower: passes on how many of its drops entered a trigger collider in
// each report of the particle system to the listener (the watering game).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class IWateringSystemListener;

class WaterParticleTrigger : public engine::Component {
public:
    engine::Ref<IWateringSystemListener> listener;  // may be empty
    engine::Ref<engine::ParticleSystem> particleSystem;

    void OnCreate() override;

private:
    void OnParticlesEntered(engine::Collider& collider, int count);
};

}  // namespace game
