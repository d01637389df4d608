// A small reveal placed in scenes: the sprite mask on its object opens up as its alpha cutoff
// eases from 0 to 0.4 over 2 s.
#pragma once

#include "engine/core/Component.h"

namespace game {

class TransitionMaskScript : public engine::Component {
public:
    static constexpr float kTargetCutoff = 0.4f;
    static constexpr float kSeconds = 2;

    void OnStart() override;
};

}  // namespace game
