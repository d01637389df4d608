/*
 * Forwards animation and emission calls to whichever component on the given object can serve them.
 * Each call looks the component up anew, trying the engine's own type first and the interface
 * second, so when both are present the engine's one gets the call and the other is not told. No
 * state is kept, and an object with neither is passed over silently.
 */
#include "game/world/EffectLink.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "game/world/IParticleEmitter.h"
#include "game/world/ISkeletonAnimation.h"

namespace game {

void EffectLink::SetAnimation(engine::Object& o, int track, const std::string& name, bool loop) {
    if (auto* s = o.GetComponent<engine::SkeletonAnimation>())
        s->SetAnimation(track, name, loop);
    else if (auto* a = o.GetComponent<ISkeletonAnimation>())
        a->SetAnimation(track, name, loop);
}

void EffectLink::AddAnimation(engine::Object& o, int track, const std::string& name, bool loop, float delay) {
    if (auto* s = o.GetComponent<engine::SkeletonAnimation>())
        s->AddAnimation(track, name, loop, delay);
    else if (auto* a = o.GetComponent<ISkeletonAnimation>())
        a->AddAnimation(track, name, loop, delay);
}

// For an engine particle system this writes only the rate; the emission switch stays as it was.
void EffectLink::SetEmissionRate(engine::Object& o, float rate) {
    if (auto* p = o.GetComponent<engine::ParticleSystem>())
        p->rateOverTime = rate;
    else if (auto* e = o.GetComponent<IParticleEmitter>())
        e->SetEmissionRate(rate);
}

void EffectLink::SetEmissionEnabled(engine::Object& o, bool enabled) {
    if (auto* p = o.GetComponent<engine::ParticleSystem>())
        p->emissionEnabled = enabled;
    else if (auto* e = o.GetComponent<IParticleEmitter>())
        e->SetEmissionEnabled(enabled);
}

float EffectLink::EmissionRate(const engine::Object& o) {
    if (auto* p = o.GetComponent<engine::ParticleSystem>()) return p->rateOverTime;
    if (auto* e = o.GetComponent<IParticleEmitter>()) return e->GetEmissionRate();
    // Zero is also a valid rate, so a caller that must tell a missing emitter from an idle one
    // asks HasEmitter.
    return 0;
}

bool EffectLink::IsEmissionEnabled(const engine::Object& o) {
    if (auto* p = o.GetComponent<engine::ParticleSystem>()) return p->emissionEnabled;
    if (auto* e = o.GetComponent<IParticleEmitter>()) return e->IsEmissionEnabled();
    return false;
}

bool EffectLink::HasEmitter(const engine::Object& o) {
    return o.GetComponent<engine::ParticleSystem>() || o.GetComponent<IParticleEmitter>();
}

}  // namespace game
