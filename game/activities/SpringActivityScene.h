// Controller of the spring activity scene (the watering game): spring and a fast clock, set as the scene is
// being built so every object starts in it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SpringActivityScene : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace game
