// Controller of the night scene (star constellations): the world clock jumps to midnight; its
// speed stays what the scene before left.
#pragma once

#include "engine/core/Component.h"

namespace game {

class NightActivityScene : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace game
