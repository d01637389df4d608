/*
 * Gathers the scene's hiding places at start and, on a lucky draw, makes one character and hands
 * it to one of them.
 */
#include "game/characters/HidingCharacterManager.h"

#include "engine/world/World.h"
#include "game/characters/ICharacterHideSpot.h"
#include "game/characters/IFleeingCharacter.h"
#include "game/characters/IHideableCharacter.h"

namespace game {

void HidingCharacterManager::OnStart() {
    world().FindObjectsOfType(characterHideSpots);
    if (world().random().Value() >= kHideChance) SpawnHiddenCharacter();
}

void HidingCharacterManager::SpawnHiddenCharacter() {
    // With no places, last would be -1 and the index invalid.
    if (characterHideSpots.empty()) return;
    const int last = static_cast<int>(characterHideSpots.size()) - 1;
    ICharacterHideSpot* spot = characterHideSpots[static_cast<size_t>(world().random().RangeInt(0, last))];
    // Checked before the character is made, so a full place leaves no stray one in the scene.
    if (!spot->CanHideCharacter()) return;  // no second pick
    engine::Object* character = world().Instantiate(shyFlyTemplate, foregroundObjectContainer.get());
    if (!character) return;
    auto* hideable = character->GetComponent<IHideableCharacter>();
    if (!hideable) {
        world().log().Error("hidden character template \"" + shyFlyTemplate.resourcePath +
                            "\" has no IHideableCharacter; it is not hidden");
        // The character stays in the scene, unhidden.
        return;
    }
    // Fleeing is optional: a character without it is hidden all the same, just without bounds.
    if (auto* fleeing = character->GetComponent<IFleeingCharacter>()) fleeing->SetFlyAwayBounds(flyAwayBounds.get());
    spot->HideCharacter(*hideable);
    world().log().Debug("HIDDEN CHARACTER: Inside " + spot->GetName());
}

}  // namespace game
