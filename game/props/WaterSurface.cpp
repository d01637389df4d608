/*
 * Simulates the water as a row of particles with one quad between each two neighbours, so there is
 * always one quad fewer than particles once built. Step moves the springs, copies their heights
 * into the quads and then spreads the waves; LateUpdate hands the quads to the renderer. A splash
 * only sets one particle's velocity, and the following steps turn it into movement.
 */
#include "game/props/WaterSurface.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/world/World.h"
#include "game/props/WaterSurfaceRenderer.h"

namespace game {

void WaterSurface::Build() {
    // Building again would wipe out waves under way, so a later change to numberOfParticles has no
    // effect.
    if (isBuilt()) return;
    if (numberOfParticles < 2) {
        // Fewer than two particles leave no quad and divide by zero below.
        world().log().Error(engine::Format("WaterSurface on \"", object().path(), "\": numberOfParticles ",
                                           numberOfParticles, " is below 2; using 2"));
        numberOfParticles = 2;
    }
    const auto n = static_cast<size_t>(numberOfParticles);
    particles.assign(n, SurfaceParticle(height));
    // With the defaults, 100 particles over a width of 80 give 99 quads of about 0.81 each,
    // running from -40 to 40.
    const float w = width / static_cast<float>(numberOfParticles - 1);
    quads.clear();
    quads.reserve(n - 1);
    for (size_t i = 0; i + 1 < n; ++i)
        quads.emplace_back(static_cast<float>(i) * w - width / 2, -height / 2, w, height);
    left_.assign(n, 0);
    right_.assign(n, 0);
    renderer_ = GetComponent<WaterSurfaceRenderer>();
    if (renderer_) renderer_->SetQuads(quads);
}

void WaterSurface::Step() {
    if (!isBuilt()) return;
    const size_t n = particles.size();
    for (SurfaceParticle& p : particles) {
        // The spring pulls by the height before this step's move. A resting particle splashed at
        // speed 1 goes from 10 to 11 and its velocity only drops to 0.975, by damping; the pull
        // sets in one step later.
        const float oldY = p.y;
        p.y += p.velocity;
        p.velocity += -p.k * (oldY - p.targetY) - p.d * p.velocity;
    }
    // Particle heights count from the band's bottom, while quads are centred on the object: a rest
    // height of 10 puts the top edge at 5.
    const float half = height / 2;
    for (size_t i = 0; i < quads.size(); ++i) quads[i].SetTop(particles[i].y - half, particles[i + 1].y - half);

    for (int pass = 0; pass < kPropagationPasses; ++pass) {
        // Velocities change at once, but heights wait for the second loop, so that every
        // difference in a pass is taken from the same heights. With a spread of 0.25, heights 10,
        // 14, 10 become 11, 12, 11 after one pass, and their sum stays the same.
        for (size_t j = 0; j < n; ++j) {
            if (j >= 1) {
                left_[j] = waveSpread * (particles[j].y - particles[j - 1].y);
                particles[j - 1].velocity += left_[j];
            }
            if (j + 2 <= n) {
                right_[j] = waveSpread * (particles[j].y - particles[j + 1].y);
                particles[j + 1].velocity += right_[j];
            }
        }
        for (size_t j = 0; j < n; ++j) {
            if (j >= 1) particles[j - 1].y += left_[j];
            if (j + 2 <= n) particles[j + 1].y += right_[j];
        }
    }
}

void WaterSurface::LateUpdate() {
    if (!renderer_) return;
    renderer_->orderInLayer = orderInLayer;
    renderer_->SetQuads(quads);
}

void WaterSurface::Splash(float x, float speed) {
    Build();
    const float localX = object().InverseTransformPoint({x, 0, 0}).x;
    // Maps the band to 0 to 1 from left to right: with a width of 80, x = 20 gives 0.75, which is
    // particle 75 of 100.
    const float relative = localX / width + 0.5f;
    world().log().Debug(engine::Format("Make a splash at x = ", localX, " (relative pos = ", relative, ")"));
    const int n = static_cast<int>(particles.size());
    // Checked before the conversion: a point far off (or not a number) has no index at all.
    const float scaled = relative * static_cast<float>(n);
    if (!(std::fabs(scaled) < 1e8f)) {
        world().log().Info(engine::Format("Splash ignored: x = ", localX, " is outside the surface (width ", width,
                                          ")"));
        return;
    }
    // The cast to int selects the index overload, which also rejects what lies outside the row; a
    // float would call this function again.
    Splash(static_cast<int>(scaled), speed);
}

void WaterSurface::Splash(int index, float speed) {
    Build();
    const int n = static_cast<int>(particles.size());
    if (index < 0 || index >= n) {
        world().log().Info(engine::Format("Splash ignored: cannot splash at index ", index, " with ", n, " particles"));
        return;
    }
    // Replaces the velocity, so repeated splashes do not add up.
    particles[static_cast<size_t>(index)].velocity = speed;
}

void WaterSurface::SplashMiddle(float speed) {
    Build();
    Splash(static_cast<int>(particles.size()) / 2, speed);
}

}  // namespace game
