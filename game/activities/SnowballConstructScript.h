// A stack of snow blocks that flies apart, once, when the snowball rolls into its trigger.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SnowballConstructScript : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
