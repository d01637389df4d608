/*
 * Compares x with the previous frame's and mirrors the x scale when its sign disagrees with the
 * direction of travel.
 */
#include "game/characters/FaceMovementDirection.h"

#include <cmath>

#include "engine/core/Object.h"

namespace game {

void FaceMovementDirection::OnStart() { lastX_ = object().position().x; }

void FaceMovementDirection::LateUpdate() {
    const float x = object().position().x;
    const float dx = x - lastX_;
    // Stored even for tiny moves, so a drift of 0.0005 a frame never adds up to a turn.
    lastX_ = x;
    if (std::abs(dx) < minimumStep) return;
    const float sign = dx * naturalDirection > 0 ? 1.0f : -1.0f;
    engine::Vec3 s = object().localScale();
    if (s.x * sign < 0) object().SetLocalScale({-s.x, s.y, s.z});
}

}  // namespace game
