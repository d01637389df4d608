// One star round of the rooster's night: a row of stars across the spawn area, shown from the
// last to the first; when all are tapped the round is complete.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/activities/IRoosterGameStarListener.h"

namespace engine {
class Collider;
}

namespace game {

class IRoosterStarGameListener;
class RoosterGameStar;

class RoosterStarGame : public engine::Component, public IRoosterGameStarListener {
public:
    static constexpr float APPEAR_STEP_SECONDS = 0.5f;

    engine::Template starTemplate;
    std::vector<int> starCountPerRound{2, 3, 4, 6};
    engine::Ref<IRoosterStarGameListener> listener;
    engine::Ref<engine::Collider> spawnArea;
    engine::Ref<engine::Object> starContainer;
    engine::Vec2 targetScale{2, 2};  // kept for the scene's layout only
    int currentRoundNumber = 0;
    std::vector<engine::Ref<RoosterGameStar>> roosterGameStars;

    int MaxRounds() const { return static_cast<int>(starCountPerRound.size()); }

    void StartRoundNumber(int round);
    void CheckForWinCondition();
    void OnTapped(RoosterGameStar&) override { CheckForWinCondition(); }
};

}  // namespace game
