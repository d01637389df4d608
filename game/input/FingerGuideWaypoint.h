// A stop on a finger guide's route: its position is where the finger goes, its order number
// where in the route it comes, and its kind whether the finger presses down there.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class FingerGuideWaypoint : public engine::Component {
public:
    enum class EventType : int32_t { PASS_THROUGH = 0, TAP = 1, HOLD = 2 };

    int orderNumber = 0;
    EventType eventType = EventType::PASS_THROUGH;
};

}  // namespace game
