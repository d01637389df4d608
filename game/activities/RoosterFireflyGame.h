// One firefly round of the rooster's evening: fireflies come in from the right edge of the view;
// when all are tapped the round is complete.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/activities/IRoosterGameFireflyListener.h"

namespace game {

class IRoosterFireflyGameListener;
class RoosterGameFirefly;

class RoosterFireflyGame : public engine::Component, public IRoosterGameFireflyListener {
public:
    static constexpr float SPACING_X = 3.5f;
    static constexpr float SPAWN_Y = 8;

    engine::Template fireflyTemplate;
    engine::Ref<IRoosterFireflyGameListener> listener;
    engine::Ref<engine::Object> fireflyContainer;
    std::vector<int> firefliesPerRound{2, 3, 5, 8};
    int currentRound = 0;
    std::vector<engine::Ref<RoosterGameFirefly>> fireflies;

    void StartRoundNumber(int round);
    void OnTapped(RoosterGameFirefly& firefly) override;
};

}  // namespace game
