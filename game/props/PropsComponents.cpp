// Registers the props components for scene data.
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "game/props/GroundBehavior.h"
#include "game/props/GroundColliderGenerator.h"
#include "game/props/HoleInCollider.h"
#include "game/props/PondScript.h"
#include "game/props/WaterSplashObserver.h"
#include "game/props/WaterSurface.h"
#include "game/props/WaterSurfaceRenderer.h"

namespace game {
void RegisterPropsComponents(engine::ComponentRegistry& registry) {
    // --- ground ---------------------------------------------------------------------------------
    registry.Add<GroundBehavior>("GroundBehavior")
        .Field("adjustColorFactor", &GroundBehavior::adjustColorFactor)
        .Field("alpha", &GroundBehavior::alpha);
    registry.Add<GroundColliderGenerator>("GroundColliderGenerator")
        .Field("boundToObject", &GroundColliderGenerator::boundToObject)
        .Field("marginLeft", &GroundColliderGenerator::marginLeft)
        .Field("marginTop", &GroundColliderGenerator::marginTop)
        .Field("marginRight", &GroundColliderGenerator::marginRight)
        .Field("marginBottom", &GroundColliderGenerator::marginBottom);
    registry.Add<HoleInCollider>("HoleInCollider").Field("holeTrigger", &HoleInCollider::holeTrigger);

    // --- water ----------------------------------------------------------------------------------
    registry.Add<WaterSurface>("WaterSurface")
        .Field("width", &WaterSurface::width)
        .Field("height", &WaterSurface::height)
        .Field("numberOfParticles", &WaterSurface::numberOfParticles)
        .Field("orderInLayer", &WaterSurface::orderInLayer)
        .Field("waveSpread", &WaterSurface::waveSpread)
        .Method("SplashMiddle", &WaterSurface::SplashMiddle);
    registry.Add<WaterSurfaceRenderer>("WaterSurfaceRenderer")
        .Field("orderInLayer", &WaterSurfaceRenderer::orderInLayer)
        .Field("sortingLayerName", &WaterSurfaceRenderer::sortingLayerName)
        .Field("topColor", &WaterSurfaceRenderer::topColor)
        .Field("bottomColor", &WaterSurfaceRenderer::bottomColor)
        .Field("edgeLine", &WaterSurfaceRenderer::edgeLine);

    // --- pond -----------------------------------------------------------------------------------
    registry.Enum<PondScript::State>("PondScript.State",
                                     {{"EMPTY", 0}, {"FILLING", 1}, {"DRAINING", 2}, {"IDLE", 3}, {"FULL", 4}});
    registry.Add<PondScript>("PondScript")
        .Field("waterObject", &PondScript::waterObject)
        .Field("bubbleTemplate", &PondScript::bubbleTemplate)
        .Field("pondFilledSound", &PondScript::pondFilledSound)
        .Field("pondDrainedSound", &PondScript::pondDrainedSound)
        .Field("enableJumpingOnTap", &PondScript::enableJumpingOnTap)
        .Field("initialWaterLevel", &PondScript::initialWaterLevel)
        .Field("externalFillSpeed", &PondScript::externalFillSpeed)
        .Method("MakeSplash", static_cast<void (PondScript::*)()>(&PondScript::MakeSplash));
    registry.Add<WaterSplashObserver>("WaterSplashObserver").Field("pond", &WaterSplashObserver::pond);
}
}  // namespace game
