// Tints the sky and sets the post-processing values (bloom threshold, vignette, colourise) from
// the phase of day, every frame. One per scene that shows a sky.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/PostProcess.h"
#include "game/world/PhaseOfDay.h"

namespace engine {
class PostProcessing;
}

namespace game {

class WorldTimePhaseOfDay;

class WorldTimeGraphicsManager : public engine::Component {
public:
    // The object whose sprite is the sky picture.
    engine::Ref<engine::Object> skyBackground;

    // Per phase of day (SUNRISE, DAY, SUNSET, NIGHT).
    std::array<engine::Color, kPhaseOfDayCount> skyColorizeValues;
    std::array<float, kPhaseOfDayCount> vignetteStrength = {0.2f, 0.0f, 0.3f, 0.5f};
    std::array<float, kPhaseOfDayCount> bloomThreshold = {1.0f, 1.0f, 0.95f, 0.9f};
    std::array<engine::Color, kPhaseOfDayCount> postProcessColor;
    // Scales the wash's strength: a scene drawn in night colours already (the night's meadow)
    // takes less of it.
    float washScale = 1;

    // What this frame asks of the post-processing stage: written to the scene's PostProcessing
    // (the scene config's, else the main camera's), bloom and vignette switched on at start.
    // The vignette's strength is its colour's alpha.
    engine::PostProcessSettings postProcess;
    engine::Color skyColor{1, 1, 1, 1};
    // The colourise colour as 8-bit channels, as the stage takes it.
    engine::Color32 colorizeColor32;

    WorldTimeGraphicsManager();
    void OnStart() override;
    void Update() override;
    // Sets every value for a phase blend (Update does this from the world's phase of day).
    void Apply(PhaseOfDay from, PhaseOfDay to, float value);

private:
    void FindStage();

    engine::Ref<WorldTimePhaseOfDay> phaseModel_;
    engine::Ref<engine::PostProcessing> stage_;
};

}  // namespace game
