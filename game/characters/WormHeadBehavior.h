// The worm's head: it bites into the apples it touches and jumps ahead when tapped, once a frame
// (a wide touch area around it may pass on the same tap).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/input/ITouchable.h"

namespace game {

class WormHeadBehavior : public engine::Component, public ITouchable {
public:
    static constexpr const char* kPlainAppleTag = "RedApplePlain";
    static constexpr const char* kLargeAppleTag = "RedAppleLarge";
    static constexpr engine::Vec2 kJumpVelocity{200, 100};

    void OnTouchUp(bool countsAsTap) override;
    void OnCollisionEnter(const engine::Collision& collision) override { Bite(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Bite(collision); }

private:
    void Bite(const engine::Collision& collision);

    int64_t lastJumpFrame_ = -1;
};

}  // namespace game
