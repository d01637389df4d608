// An ice block that squeaks while a snowball spins against it, at most every second and a half.
#pragma once

#include "engine/core/Component.h"

namespace game {

class IceBlockScript : public engine::Component {
public:
    static constexpr const char* SNOWBALL_TAG = "Snowball";
    // Degrees per second, either way.
    static constexpr float MIN_SPIN = 200;
    static constexpr float COOLDOWN_SECONDS = 1.5f;

    bool audioCooldown = false;

    void OnCollisionStay(const engine::Collision& collision) override;
};

}  // namespace game
