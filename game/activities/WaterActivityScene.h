// Controller of the water activity scene (pond, fish and small flies): winter gives way to spring
// when the scene starts, and the clock runs fast.
#pragma once

#include "engine/core/Component.h"

namespace game {

class WaterActivityScene : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace game
