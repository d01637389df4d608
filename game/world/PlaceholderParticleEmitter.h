// A light IParticleEmitter made of sprite children, for code (and tests) that want emitters
// without the engine's particle system: they spawn in a box, fall and fade at the end of life.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/world/IParticleEmitter.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PlaceholderParticleEmitter : public engine::Component, public IParticleEmitter {
public:
    std::string sprite;               // resource path of each particle
    engine::Vec2 size{0.15f, 0.15f};  // world units
    engine::Color color{1, 1, 1, 1};
    std::string sortingLayerName = "Foreground";
    int sortingOrder = 0;
    float emissionRate = 10;  // per second
    bool emissionEnabled = true;
    int maxParticles = 60;
    float startLifetime = 2;
    engine::Vec2 area{1, 0};  // spawn box around the object, full width and height
    engine::Vec2 velocity{0, -4};
    float velocitySpread = 0.3f;  // share of the velocity varied at random
    float gravity = 0;            // units per second squared, downwards
    float swayAmplitude = 0;      // sideways sine sway, units per second
    float spinSpeed = 0;          // degrees per second

    void SetEmissionRate(float particlesPerSecond) override { emissionRate = particlesPerSecond; }
    float GetEmissionRate() const override { return emissionRate; }
    void SetEmissionEnabled(bool enabled) override { emissionEnabled = enabled; }
    bool IsEmissionEnabled() const override { return emissionEnabled; }

    void OnEnable() override;
    void Update() override;

    int aliveCount() const;

private:
    struct Particle {
        engine::Ref<engine::Object> object;
        engine::SpriteRenderer* renderer = nullptr;
        engine::Vec2 velocity;
        float age = 0, life = 0, phase = 0;
        bool alive = false;
    };
    void Spawn();

    std::vector<Particle> particles_;
    float spawnCredit_ = 0;
};

}  // namespace game
