// The few calls the weather makes on a particle emitter (rain, snow, leaves). Restarting an
// emitter is deactivating and activating its object.
#pragma once

namespace game {

class IParticleEmitter {
public:
    virtual ~IParticleEmitter() = default;
    virtual void SetEmissionRate(float particlesPerSecond) = 0;
    virtual float GetEmissionRate() const = 0;
    virtual void SetEmissionEnabled(bool enabled) = 0;
    virtual bool IsEmissionEnabled() const = 0;
};

}  // namespace game
