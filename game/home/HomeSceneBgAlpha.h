// Keeps its object's sprite half transparent whatever else sets its colour.
#pragma once

#include "engine/core/Component.h"

namespace game {

class HomeSceneBgAlpha : public engine::Component {
public:
    static constexpr float kAlpha = 0.5f;
    void LateUpdate() override;
};

}  // namespace game
