// Controller of the fall activity scene (the mushroom basket): autumn and a fast clock, set as the scene is
// being built so every object starts in it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FallActivityScene : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace game
