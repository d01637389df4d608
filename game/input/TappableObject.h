// A prop that squashes, plays its sound and fires the actions bound in the scene when tapped,
// then rests for a second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/input/ITouchable.h"

namespace game {

class TappableObject : public engine::Component, public ITouchable {
public:
    static constexpr float TAP_COOLDOWN_SECONDS = 1;

    engine::Event<> onTapped;
    bool tapsEnabled = true;
    engine::Vec3 initialScale;
    bool tapCooldown = false;

    void OnCreate() override;
    void OnTouchUp(bool countsAsTap) override;

private:
    // The timer clears tapCooldown only after the input step of the frame in which the second
    // ends; a tap in that frame is at the end of the cool-down and counts.
    bool CoolingDown() const;
    double coolDownEnds_ = 0;
};

}  // namespace game
