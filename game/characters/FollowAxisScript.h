// Follows another object in x and/or y, optionally spreading its children by the followed
// object's scale.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class FollowAxisScript : public engine::Component {
public:
    engine::Ref<engine::Object> followedTransform;
    bool followX = true, followY = true;
    bool followWithScale = false;
    bool followAfterFrame = false;  // follow after all per-frame work
    bool isAfterFramePass = false;

    void OnStart() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Follow();
    // Direct children and their local positions at start; later children are left alone.
    std::vector<std::pair<engine::Ref<engine::Object>, engine::Vec3>> originalPositions_;
};

}  // namespace game
