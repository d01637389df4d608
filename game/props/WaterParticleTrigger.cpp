/*
 * Subscribes in OnCreate to the particle system on the same object and forwards its trigger
 * reports to the listener, which is looked up at each report and so may be set later.
 */
#include "game/props/WaterParticleTrigger.h"

#include "engine/anim/ParticleSystem.h"
#include "game/props/IWateringSystemListener.h"

namespace game {

void WaterParticleTrigger::OnCreate() {
    particleSystem = GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* ps = particleSystem.get()) {
        engine::Ref<WaterParticleTrigger> self(this);  // the system may outlive this component
        ps->onParticlesEnteredTrigger.AddListener([self](engine::Collider& collider, int count) {
            if (WaterParticleTrigger* t = self.get()) t->OnParticlesEntered(collider, count);
        });
    }
}

void WaterParticleTrigger::OnParticlesEntered(engine::Collider&, int count) {
    // The listener can rely on a positive count.
    if (count <= 0) return;
    if (IWateringSystemListener* l = listener.get()) l->OnWaterParticleEnteredTrigger(*this, count);
}

}  // namespace game
