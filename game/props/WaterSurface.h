// A living water surface: a row of vertical spring particles along a band of water. Each physics
// step every particle is pulled back to its rest height by a damped spring and neighbours pass part
// of their height difference to each other, so a splash travels sideways as waves. The band is
// drawn by the WaterSurfaceRenderer on the same object as a strip of quads following the particles.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/props/WaterSurfaceQuad.h"

namespace game {

class WaterSurfaceRenderer;

class WaterSurface : public engine::Component {
public:
    struct SurfaceParticle {
        float k = 0.025f;  // spring constant
        float d = 0.025f;  // damping
        float targetY = 0;
        float y = 0;
        float velocity = 0;  // units per physics step
        SurfaceParticle() = default;
        explicit SurfaceParticle(float restY) : targetY(restY), y(restY) {}
    };

    static constexpr int kPropagationPasses = 8;

    float width = 80;
    float height = 10;  // also every particle's rest height
    int numberOfParticles = 100;
    int orderInLayer = 0;
    float waveSpread = 0.25f;
    std::vector<SurfaceParticle> particles;
    std::vector<WaterSurfaceQuad> quads;

    // Splash at world x; a point outside the band is ignored with a log line.
    void Splash(float x, float speed);
    // Sets the particle's velocity (upward positive); an index outside is ignored with a log line.
    void Splash(int index, float speed);
    void SplashMiddle(float speed);

    // The particles and quads, made once (at start, or by the first splash if that comes sooner).
    void Build();
    bool isBuilt() const { return !particles.empty(); }
    // One physics step of the springs and waves (FixedUpdate runs it).
    void Step();

    void OnStart() override { Build(); }
    void FixedUpdate() override { Step(); }
    void LateUpdate() override;

private:
    std::vector<float> left_, right_;  // scratch of the propagation, sized once
    WaterSurfaceRenderer* renderer_ = nullptr;
};

}  // namespace game
