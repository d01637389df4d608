// A rock that tilts back while pressed and springs upright when let go; a shy character can hide
// behind it, and pressing the rock shows the character at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace game {

class RockPropBehavior : public engine::Component, public ITouchable {
public:
    static constexpr float TILT_DEGREES = 15;
    static constexpr float TILT_SECONDS = 1;
    static constexpr float RETURN_SECONDS = 0.5f;
    static constexpr float REVEAL_SECONDS = 0.3f;

    engine::Ref<engine::Object> hiddenCharacter;
    engine::Ref<engine::Object> hiddenCharacterParent;

    void OnTouchDown() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnTouchCancelled() override { CancelTouchAnimation(); }
    void CancelTouchAnimation();
};

}  // namespace game
