// Keeps its object at another's position plus an offset, every frame: a finger guide's waypoint
// that must point at a piece wherever it has been moved or thrown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class StayOnObject : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    engine::Vec2 offset;

    void OnStart() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};

}  // namespace game
