// A hiding place on a drawn prop (a bush, a stump): shy characters sit behind it, and a tap on it
// finds them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/characters/ICharacterHideSpot.h"
#include "game/input/ITouchable.h"

namespace game {

class BasicCharacterHideSpot : public engine::Component, public ICharacterHideSpot, public ITouchable {
public:
    // Where a hidden character sits, as a fraction of the prop's drawn size.
    engine::Vec2 hidePosition;
    int maxCharactersInHiding = 1;
    std::vector<engine::Ref<IHideableCharacter>> hiddenCharacters;  // in the order they came

    std::string GetName() const override;
    bool CanHideCharacter() const override;
    void HideCharacter(IHideableCharacter& character) override;
    void RemoveCharacterFromHiding(IHideableCharacter& character) override;
    void OnTouchUp(bool countsAsTap) override;
};

}  // namespace game
