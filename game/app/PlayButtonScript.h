// The main menu's play button: bounces, plays its sound and raises its event on every tap.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/input/ITouchable.h"

namespace game {

class PlayButtonScript : public engine::Component, public ITouchable {
public:
    static constexpr float kBounceScale = 1.2f;
    static constexpr float kBounceUpSeconds = 0.2f;
    static constexpr float kBounceBackSeconds = 0.3f;

    // Replaced at creation by the object's x scale.
    float initialScale = 1;
    // Listeners come from scene data.
    engine::Event<> onPlayButtonTapped;

    void OnCreate() override;
    // No cooldown: every tap bounces, sounds and raises the event again.
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
