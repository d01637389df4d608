/*
 * Blends the looks of two phases of day into one sky tint, vignette, bloom threshold and colour
 * wash. Update takes the blend from WorldTimePhaseOfDay; Apply mixes the per-phase table entries,
 * keeps the results in public fields and copies them to the stage found at start. Without a stage
 * or a sky the fields are still filled in.
 */
#include "game/world/WorldTimeGraphicsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/util/FindService.h"
#include "game/world/CameraContainingSceneSetup.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

namespace {
engine::Color Rgba8(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
// Clamping first keeps the rounded result within 0..255, so the cast cannot wrap.
uint8_t To8(float c) {
    return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// The evening is a warm sky over a light warm wash, so the scene's colours and its way home stay
// readable; the night is a navy sky over a deep blue wash (a black wash only greyed the day's
// colours), as the home scene's night is.
WorldTimeGraphicsManager::WorldTimeGraphicsManager()
    : skyColorizeValues{Rgba8(255, 255, 255, 255), Rgba8(255, 255, 255, 255), Rgba8(255, 150, 100, 255),
                        Rgba8(50, 70, 150, 255)},
      postProcessColor{Rgba8(255, 120, 40, 0), Rgba8(255, 120, 40, 0), Rgba8(255, 120, 40, 40),
                       Rgba8(10, 22, 64, 140)} {}

void WorldTimeGraphicsManager::OnStart() {
    postProcess.bloom.enabled = true;
    postProcess.vignette.enabled = true;
    postProcess.vignette.strength = 1;  // the colour's alpha carries the strength
    postProcess.colorize.enabled = true;
    FindStage();
    if (auto* stage = stage_.get()) {
        stage->bloomEnabled = true;
        stage->vignetteEnabled = true;
        stage->vignetteStrength = 1;
    }
}

void WorldTimeGraphicsManager::FindStage() {
    const auto* config = CameraContainingSceneSetup::FindConfig(world());
    if (config && config->postProcess)
        stage_ = dynamic_cast<engine::PostProcessing*>(config->postProcess.get());
    // Also reached when the config's object is not a PostProcessing, as the cast then gives null.
    if (!stage_)
        if (auto* cam = engine::Camera::main(world())) stage_ = cam->GetComponent<engine::PostProcessing>();
}

void WorldTimeGraphicsManager::Update() {
    // Retried each frame until a model turns up.
    if (!phaseModel_) phaseModel_ = FindService<WorldTimePhaseOfDay>(world());
    // With no model the defaults stand: SUNRISE to SUNRISE at 0, the plain sunrise values.
    WorldTimePhaseOfDay::TransitionPhase phase;
    if (auto* model = phaseModel_.get()) phase = model->currentTransitionPhase;
    Apply(phase.transitioningFrom, phase.transitioningTo, phase.transitionValue);
}

void WorldTimeGraphicsManager::Apply(PhaseOfDay from, PhaseOfDay to, float value) {
    // The enum values index the tables, so the tables' order must match PhaseOfDay.
    const size_t f = static_cast<size_t>(from), t = static_cast<size_t>(to);
    skyColor = engine::Color::Lerp(skyColorizeValues[f], skyColorizeValues[t], value);
    if (auto* sky = skyBackground.get())
        if (auto* sprite = sky->GetComponent<engine::SpriteRenderer>()) sprite->color = skyColor;
    // Halfway from SUNSET to NIGHT the default strengths give 0.3 + 0.2 * 0.5 = 0.4.
    postProcess.vignette.color.a = vignetteStrength[f] + (vignetteStrength[t] - vignetteStrength[f]) * value;
    postProcess.bloom.threshold = bloomThreshold[f] + (bloomThreshold[t] - bloomThreshold[f]) * value;
    engine::Color c = engine::Color::Lerp(postProcessColor[f], postProcessColor[t], value);
    // Only the alpha is scaled: the night's 140 at a washScale of 0.5 ends as 70.
    c.a *= std::clamp(washScale, 0.0f, 1.0f);
    // Rounded to 8 bits and turned back into floats, so the stage gets the same colour that
    // colorizeColor32 holds.
    colorizeColor32 = {To8(c.r), To8(c.g), To8(c.b), To8(c.a)};
    postProcess.colorize.color = {colorizeColor32.r / 255.0f, colorizeColor32.g / 255.0f,
                                  colorizeColor32.b / 255.0f, colorizeColor32.a / 255.0f};
    if (auto* stage = stage_.get()) {
        stage->vignetteColor.a = postProcess.vignette.color.a;
        stage->bloomThreshold = postProcess.bloom.threshold;
        stage->colorizeColor = postProcess.colorize.color;
    }
}

}  // namespace game
