// A trigger area on a character (the pony's mouth) that reports what enters, stays in and leaves
// it to whoever set its actions.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class EatRegionTriggerBehavior : public engine::Component {
public:
    using Action = std::function<void(engine::Collider&)>;

    Action onTriggerEnter;
    Action onTriggerExit;
    Action onTriggerStay;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
