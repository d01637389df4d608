// The branch that holds a red apple by its joint: it sways while the apple hangs on it and
// stops once the apple has been pulled off.
#pragma once

#include "engine/core/Component.h"

namespace game {

class RedAppleHangingScript : public engine::Component {
public:
    bool hasAttachedProp = true;

    void OnCreate() override;
    void Update() override;
};

}  // namespace game
