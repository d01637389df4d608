// A spruce tree that sways gently all the time and shakes with a rustle when tapped.
#pragma once

#include "engine/core/Component.h"
#include "game/input/ITouchable.h"

namespace game {

class SpruceTreeBehavior : public engine::Component, public ITouchable {
public:
    void OnStart() override;
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
