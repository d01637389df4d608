// One button of a character's radial menu: a tap tells its listener the button's id.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace game {

class MenuButtonScript : public engine::Component, public ITouchable {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnPressed(int buttonId) = 0;
    };

    int buttonId = 0;
    engine::Ref<Listener> listener;

    void OnTouchUp(bool countsAsTap) override {
        if (!countsAsTap) return;
        if (auto* l = listener.get()) l->OnPressed(buttonId);
    }
};

}  // namespace game
