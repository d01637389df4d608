/*
 * Looks up the hiding place and the character once at start and joins them, or logs why it can't
 * and leaves the character in view.
 */
#include "game/characters/HiddenAtStartBehavior.h"

#include "engine/world/World.h"
#include "game/characters/ICharacterHideSpot.h"
#include "game/characters/IHideableCharacter.h"

namespace game {

void HiddenAtStartBehavior::OnStart() {
    engine::Object* spotObject = hideSpot.get();
    // An unset or destroyed hideSpot ends in the same error as an object without the interface.
    auto* spot = spotObject ? spotObject->GetComponent<ICharacterHideSpot>() : nullptr;
    auto* character = GetComponent<IHideableCharacter>();
    if (!spot || !character) {
        world().log().Error("HiddenAtStartBehavior on \"" + object().path() + "\": no hiding place or hideable character");
        return;
    }
    // Asked before hiding, so a full place is left as it is.
    if (!spot->CanHideCharacter()) {
        world().log().Error("HiddenAtStartBehavior on \"" + object().path() + "\": \"" + spot->GetName() + "\" is full");
        return;
    }
    spot->HideCharacter(*character);
    world().log().Debug("HIDDEN CHARACTER: Inside " + spot->GetName());
}

}  // namespace game
