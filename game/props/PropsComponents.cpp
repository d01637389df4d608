// Registers the props components for scene data.
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "game/props/GroundBehavior.h"
#include "game/props/GroundColliderGenerator.h"
#include "game/props/HoleInCollider.h"
#include "game/props/PondScript.h"
#include "game/props/WaterParticleTrigger.h"
#include "game/props/WaterPumpScript.h"
#include "game/props/WaterablePlantScript.h"
#include "game/props/WateredPopupObject.h"
#include "game/props/WateredPopupObjectRigidBody.h"
#include "game/props/WateringCanScript.h"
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

    // --- watering: can, pump, plants, popups --------------------------------------------------
    registry.Add<WateringCanScript>("WateringCanScript")
        .Field("waterSurface", &WateringCanScript::waterSurface)
        .Field("showerTemplate", &WateringCanScript::showerTemplate)
        .Field("pouringSound", &WateringCanScript::pouringSound)
        .Field("emptySound", &WateringCanScript::emptySound)
        .Field("waterSurfaceMinY", &WateringCanScript::waterSurfaceMinY)
        .Field("waterSurfaceMaxY", &WateringCanScript::waterSurfaceMaxY)
        .Field("currentFillState", &WateringCanScript::currentFillState);
    registry.Add<WaterParticleTrigger>("WaterParticleTrigger");
    registry.Enum<WaterableObjectState>("WaterableObjectState", {{"DRY", 0}, {"HALF_HEALTH", 1}, {"FULL_HEALTH", 2}});
    registry.Add<WaterablePlantScript>("WaterablePlantScript")
        .Field("healthLevel", &WaterablePlantScript::healthLevel)
        .Field("bubbleTemplate", &WaterablePlantScript::bubbleTemplate)
        .Method("SetScaleY", &WaterablePlantScript::SetScaleY);
    registry.Enum<WaterPumpScript::State>("WaterPumpScript.State",
                                          {{"EMPTY", 0}, {"IDLE", 1}, {"OPEN_VALVE", 2}, {"WATERING", 3}});
    registry.Add<WaterPumpScript>("WaterPumpScript")
        .Field("waterableObject", &WaterPumpScript::waterableObject)
        .Field("indicatorBubble", &WaterPumpScript::indicatorBubble)
        .Field("pondScript", &WaterPumpScript::pondScript)
        .Field("waterParticles", &WaterPumpScript::waterParticles)
        .Field("pouringWaterSound", &WaterPumpScript::pouringWaterSound)
        .Field("openValveSound", &WaterPumpScript::openValveSound)
        .Field("state", &WaterPumpScript::state);
    registry.Add<WateredPopupObject>("WateredPopupObject")
        .Field("orderOfAppearance", &WateredPopupObject::orderOfAppearance)
        .Method("Appear", &WateredPopupObject::Appear);
    registry.Add<WateredPopupObjectRigidBody>("WateredPopupObjectRigidBody");
}
}  // namespace game
