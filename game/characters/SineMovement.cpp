/*
 * Adds sine offsets to the position and rotation saved at the start. Each frame is worked out from
 * the elapsed time and not from the last frame, so errors do not build up.
 */
#include "game/characters/SineMovement.h"

#include <cmath>

#include "engine/world/World.h"

namespace game {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

void SineMovement::OnStart() {
    startTime = static_cast<float>(world().time().time());
    engine::Vec3 p = object().localPosition();
    initialPosition = {p.x, p.y};
    initialRotation = object().rotation();
    if (randomInitialPhase) initialPhase = world().random().Range(0.0f, 1.0f);
}

void SineMovement::Update() {
    double t = world().time().time() - startTime;
    // The phase is a fraction of a turn: 0.25 starts the wave at its peak.
    double phi = kTwoPi * initialPhase;
    auto wave = [&](float cycles, float amplitude) {
        // At 0.5 cycles per second, amplitude 2 and phase 0, the value after 0.5 s is sin(pi / 2)
        // * 2 = 2.
        float v = static_cast<float>(std::sin(kTwoPi * cycles * t + phi)) * amplitude;
        // Absolute values turn the swing into bounces on one side.
        return useAbsValues ? std::fabs(v) : v;
    };
    float a = wave(radialSpeedX, offsetX);
    float b = wave(radialSpeedY, offsetY);
    float c = wave(radialSpeedRotation, offsetDeg);
    if (offsetX > 0 || offsetY > 0) {
        engine::Vec3 p = object().localPosition();
        // An axis with no amplitude keeps its current value, so other code may move it.
        if (a != 0) p.x = initialPosition.x + a;
        if (b != 0) p.y = initialPosition.y + b;
        ApplyPosition(p, true);
    }
    if (offsetDeg > 0) ApplyRotation(initialRotation + c);
}

}  // namespace game
