// A grass tuft that wobbles and rustles when tapped.
#pragma once

#include "engine/core/Component.h"
#include "game/input/ITouchable.h"

namespace game {

class GrassPropScript : public engine::Component, public ITouchable {
public:
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
