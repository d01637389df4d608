// Controller of the forest scene, free play with no completion: game music and the clock at its
// normal speed.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ForestScene : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace game
