// A character that can sit in a hiding place; once discovered it leaves it and runs its listener.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/ICharacterHideSpot.h"
#include "game/characters/IHideableCharacter.h"

namespace game {

class HideableCharacterBehavior : public engine::Component, public IHideableCharacter {
public:
    engine::Ref<ICharacterHideSpot> hideSpot;
    std::function<void()> onDiscoveredListener;

    engine::Object& GetCharacterObject() override { return object(); }
    void SetHideSpot(ICharacterHideSpot* spot) override { hideSpot = engine::Ref<ICharacterHideSpot>(spot); }
    void SetOnDiscoveredListener(std::function<void()> listener) override {
        onDiscoveredListener = std::move(listener);
    }
    // Leaves the hiding place (which it keeps remembering) and runs the listener.
    void SetDiscovered() override;
};

}  // namespace game
