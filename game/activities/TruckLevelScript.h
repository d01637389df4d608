// The truck's front blade: the first time it meets a tree or a house part it gives it a shove
// up and forward, with a sweeping sound. Each thing is shoved by the blade once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class TruckLevelScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody2D>> collidedWith;
    // Clips for the blade's own audio source; the last one is never drawn (unless it is the only one).
    std::vector<std::string> sweepSounds;
    engine::Vec2 collisionForceRubble{20, 20};
    engine::Vec2 collisionForceHouseParts{10, 10};

    void PlaySweepSound();
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
