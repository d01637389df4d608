// A star of the rooster's night: it appears in its row; a tap plays the next note of the shared
// tune and bursts it; the rooster's crow sends it rushing sideways for a moment.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/activities/RoosterMinigameCharacter.h"
#include "game/input/ITouchable.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class IRoosterGameStarListener;

class RoosterGameStar : public engine::Component, public ITouchable, public RoosterMinigameCharacter::IListener {
public:
    static constexpr float CALL_SPEED_X = 18;

    engine::Ref<engine::ParticleSystem> disappearEffect;
    std::vector<std::string> tapAudioClips;  // clip resource paths, walked in turn by every tap
    engine::Ref<IRoosterGameStarListener> listener;
    bool IsTapped = false;
    engine::Vec3 initialScale;
    // Shared by every star for the whole run, so the tune goes on from round to round.
    static int numberOfTaps;

    void OnCreate() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnRoosterCall(RoosterMinigameCharacter& rooster) override;
};

}  // namespace game
