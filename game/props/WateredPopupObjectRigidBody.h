// A popup object with a physics body: it jumps up with a small random push as it appears.
#pragma once

#include "engine/core/Component.h"
#include "game/props/IWateredPopupObjectListener.h"

namespace game {

class WateredPopupObjectRigidBody : public engine::Component, public IWateredPopupObjectListener {
public:
    static constexpr float kMaxSideImpulse = 10, kMinUpImpulse = 30, kMaxUpImpulse = 50;

    void OnCreate() override;
    void OnAppear(WateredPopupObject& popupObject) override;
};

}  // namespace game
