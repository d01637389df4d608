// The wooden sign inside a scene that leads home: it shows a tap-me bubble until the child taps
// it, then bounces and goes to the home scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace game {

class WoodenSignBehavior : public engine::Component, public ITouchable {
public:
    static constexpr const char* HOME_SCENE = "HomeScene";

    engine::Ref<engine::Object> indicatorBubble;

    void OnStart() override;
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
