// Tints its object's sprites and skeletons by the phase of day: one colour by day, another by
// night, halfway at dawn and dusk. Stars fade in at night, clouds darken, day creatures fade away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/world/PhaseOfDay.h"

namespace game {

class WorldTimePhaseOfDay;

class PhaseOfDayTint : public engine::Component {
public:
    engine::Color dayColor{1, 1, 1, 1};
    engine::Color nightColor{1, 1, 1, 1};
    // Also the sprites and skeletons of every descendant.
    bool includeChildren = true;

    // How much of the night a phase blend is: 0 by day, 1 at night, 0.3 at sunrise and sunset.
    static float NightShare(PhaseOfDay from, PhaseOfDay to, float value);

    void LateUpdate() override;
    // The colour for a night share, written to the object (and its descendants).
    void Apply(float nightShare);

private:
    engine::Ref<WorldTimePhaseOfDay> phaseModel_;
};

}  // namespace game
