// The calls the world makes on skeletal animations and particle emitters, in one place: they go
// to the engine's SkeletonAnimation and ParticleSystem, or to a stand-in implementing
// ISkeletonAnimation / IParticleEmitter on the same object.
#pragma once

#include <string>

namespace engine {
class Object;
}

namespace game {

class EffectLink {
public:
    // Skeletons: named animations on numbered tracks.
    static void SetAnimation(engine::Object& o, int track, const std::string& name, bool loop);
    static void AddAnimation(engine::Object& o, int track, const std::string& name, bool loop, float delay);

    // Emitters. Restarting one is deactivating and activating its object.
    static void SetEmissionRate(engine::Object& o, float particlesPerSecond);
    static void SetEmissionEnabled(engine::Object& o, bool enabled);
    static float EmissionRate(const engine::Object& o);
    static bool IsEmissionEnabled(const engine::Object& o);
    static bool HasEmitter(const engine::Object& o);
};

}  // namespace game
