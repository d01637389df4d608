/*
 * Being discovered frees the place first, then runs the listener, if either is set.
 */
#include "game/characters/HideableCharacterBehavior.h"

namespace game {

void HideableCharacterBehavior::SetDiscovered() {
    if (auto* spot = hideSpot.get()) spot->RemoveCharacterFromHiding(*this);
    if (onDiscoveredListener) onDiscoveredListener();
}

}  // namespace game
