// A rock that tilts back while pressed and springs upright when let go; a shy character can hide
// behind it, and pressing the rock shows the character at once.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/ICharacterHideSpot.h"
#include "game/input/ITouchable.h"

namespace game {

class IHideableCharacter;

class RockPropBehavior : public engine::Component, public ICharacterHideSpot, public ITouchable {
public:
    static constexpr float TILT_DEGREES = 15;
    static constexpr float TILT_SECONDS = 1;
    static constexpr float RETURN_SECONDS = 0.5f;
    static constexpr float REVEAL_SECONDS = 0.3f;
    // Where a hidden character sits, in the rock's own units.
    static constexpr float HIDE_X = 2, HIDE_Y = 1.8f;

    engine::Ref<engine::Object> hiddenCharacter;
    engine::Ref<engine::Object> hiddenCharacterParent;

    std::string GetName() const override { return object().name(); }
    bool CanHideCharacter() const override { return !hiddenCharacter; }
    void HideCharacter(IHideableCharacter& character) override;
    void RemoveCharacterFromHiding(IHideableCharacter& character) override;

    void OnTouchDown() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnTouchCancelled() override { CancelTouchAnimation(); }
    void CancelTouchAnimation();

private:
    engine::Ref<IHideableCharacter> hidden_;
};

}  // namespace game
