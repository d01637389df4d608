// A firefly of the rooster's evening: it drifts in from the right; a tap makes it vanish; the
// rooster's crow makes it stop and notice.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/activities/RoosterMinigameCharacter.h"
#include "game/input/ITouchable.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class IRoosterGameFireflyListener;

class RoosterGameFirefly : public engine::Component, public ITouchable, public RoosterMinigameCharacter::IListener {
public:
    engine::Ref<IRoosterGameFireflyListener> listener;
    engine::Ref<engine::ParticleSystem> disappearEffect;
    bool IsTapped = false;
    float normalSpeedX = -6;

    void OnStart() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnRoosterCall(RoosterMinigameCharacter& rooster) override;

private:
    void SetSpeedX(float speed);
};

}  // namespace game
