/*
 * Keeps a list of characters hidden behind a prop. HideCharacter parents a character to the prop
 * and places it, and a counted tap has each listed character discovered. The list holds Refs, so
 * entries can outlive their characters and are checked before use.
 */
#include "game/characters/BasicCharacterHideSpot.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "game/characters/IHideableCharacter.h"

namespace game {

std::string BasicCharacterHideSpot::GetName() const { return object().name(); }

bool BasicCharacterHideSpot::CanHideCharacter() const {
    // A hidden character that was destroyed no longer takes a place.
    auto live = std::count_if(hiddenCharacters.begin(), hiddenCharacters.end(),
                              [](const engine::Ref<IHideableCharacter>& c) { return c.get() != nullptr; });
    return live < maxCharactersInHiding;
}

void BasicCharacterHideSpot::HideCharacter(IHideableCharacter& character) {
    // The limit is not checked here; callers ask CanHideCharacter first.
    hiddenCharacters.emplace_back(&character);
    character.SetHideSpot(this);
    engine::Object& o = character.GetCharacterObject();
    o.SetParent(&object(), false);
    engine::Vec3 size;
    auto* own = GetComponent<engine::Renderer>();
    if (own) size = own->bounds().size;
    // A 4 by 2 prop with hidePosition (0.5, 0.25) puts the character at (2, 0.5). Without a
    // renderer the size is zero, so it sits at the prop's origin.
    o.SetLocalPosition({size.x * hidePosition.x, size.y * hidePosition.y, 0});
    // Drawn just behind the prop.
    if (auto* r = o.GetComponent<engine::Renderer>(); r && own) r->sortingOrder = own->sortingOrder - 1;
}

void BasicCharacterHideSpot::RemoveCharacterFromHiding(IHideableCharacter& character) {
    // Entries whose character is gone are swept out in the same pass.
    std::erase_if(hiddenCharacters, [&](const engine::Ref<IHideableCharacter>& c) {
        return c.get() == &character || !c.get();
    });
}

void BasicCharacterHideSpot::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    // Each one leaves the list on the way out, so walk a copy.
    const std::vector<engine::Ref<IHideableCharacter>> found = hiddenCharacters;
    for (const auto& c : found)
        if (IHideableCharacter* character = c.get()) character->SetDiscovered();
}

}  // namespace game
