// Particles: small sprites (or round dots) emitted at a rate, moving under their start speed and
// gravity, changing size and colour over their life, and reporting when they enter chosen trigger
// colliders. Rain, snow, falling leaves, the watering can's shower.
//
// A system plays when it is created and each time its object is activated again (playOnAwake);
// deactivating the object clears its particles. Stop() ends emission and lets the particles live
// out; emissionEnabled and rateOverTime can be changed at any time.
//
// All storage is sized by maxParticles up front: a frame allocates nothing. Random draws come
// from the system's own generator, seeded from the World's random (or `seed`), so a seeded World
// gives the same particles every run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBinding.h"

namespace engine {

class Collider;
struct Sprite;

class ParticleSystem : public Renderer {
public:
    enum class SimulationSpace { LOCAL, WORLD };

    // A value drawn uniformly between min and max (both included) for each particle.
    struct MinMax {
        float min = 1, max = 1;
        float Draw(Random& random) const { return min == max ? min : random.Range(min, max); }
    };

    struct Particle {
        Vec2 position;  // in the simulation space
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 0.1f;
        float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
        uint32_t insideTriggers = 0;              // bit i: inside trigger collider i last step
    };

    // Storage is sized by maxParticles up front; data cannot ask for more than this.
    static constexpr int kMaxParticlesLimit = 10000;

    // --- fields set in data ------------------------------------------------------------------
    bool playOnAwake = true;
    bool emissionEnabled = true;
    float rateOverTime = 10;  // particles per second
    int maxParticles = 300;   // at most kMaxParticlesLimit
    MinMax startLifetime{2, 2};    // seconds
    MinMax startSpeed{1, 1};       // world units per second
    MinMax startSize{0.1f, 0.1f};  // world units (the height of a sprite; its width follows)
    MinMax startRotation{0, 0};    // degrees
    MinMax angularVelocity{0, 0};  // degrees per second
    float direction = 90;          // degrees in the object's space; 90 is up
    float spread = 0;              // cone angle around the direction, degrees (360: all ways)
    Vec2 shapeSize{0, 0};          // emission box centred on the object, local units; 0: a point
    Vec2 gravity{0, 0};            // world units per second squared, in world space
    float endSize = 1;             // size at the end of life, as a fraction of the start size
    Color startColor;              // colour over life: from start to end
    Color endColor;
    std::string sprite;  // resource path; empty draws round dots
    SimulationSpace simulationSpace = SimulationSpace::LOCAL;
    bool additive = false;            // additive blending (glows) instead of alpha
    uint32_t seed = 0;                // 0: drawn from the World's random
    bool killOnTriggerEnter = false;  // a particle that enters a trigger collider ends there
    // Colliders whose entries are counted (the first 32); see SetTriggerColliders.
    std::vector<Ref<Collider>> triggerColliders;

    // Particles that entered a trigger collider this step, per collider (only counts above 0).
    Event<Collider&, int> onParticlesEnteredTrigger;

    ParticleSystem();
    ~ParticleSystem() override;

    // --- control ---------------------------------------------------------------------------
    void Play();
    // Ends emission; the particles alive live out their time unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    // Clears and plays from the start (what reactivating the object does with playOnAwake).
    void Restart();
    // Emits count particles now (up to maxParticles), whether playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled && rateOverTime > 0; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    // A particle's position in the world.
    Vec2 WorldPosition(const Particle& p) const;

    // At most 32 colliders; a particle is counted once each time it goes from outside to inside.
    // A collider that is off, or gone, counts nothing.
    void SetTriggerColliders(const std::vector<Collider*>& colliders);

    // --- component hooks -------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Bounds bounds() const override;
    void Draw(RenderDevice& device) override;

    // One step of dt seconds: age, move, emit, trigger reports. Update calls it with the frame time.
    void Simulate(float dt);

    // Key of the round dot texture on a device.
    static constexpr const char* kDotTextureKey = "engine/anim/ParticleDot";

private:
    void EnsureCapacity();
    void Seed();
    void Spawn(const Affine2& toWorld, float preAge);
    void CheckTriggers(const Affine2& toWorld);

    bool playing_ = false;
    bool seeded_ = false;
    double emitAccumulator_ = 0;
    Random random_;
    std::vector<Particle> particles_;
    std::vector<int> triggerCounts_;
    std::vector<ColliderShape> triggerShapes_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    Bounds bounds_;
    SpriteBinding sprite_;
    TextureId dotTexture_;
    uint64_t dotEpoch_ = 0;
};

}  // namespace engine
