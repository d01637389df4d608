// Controller of the shy fly scene: a fast clock, and shy flies that pass through the colliders
// of their hiding places for the life of the scene.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ShyFlyScene : public engine::Component {
public:
    static constexpr const char* SHY_FLY_TAG = "ShyFly";
    static constexpr const char* HIDE_COLLIDER_TAG = "ShyFlyHideCollider";

    void OnStart() override;
    // Every collider of each shy fly ignores the first collider of each hiding place.
    void IgnoreHideColliders();
};

}  // namespace game
