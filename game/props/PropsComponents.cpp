// Registers the props components for scene data.
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/input/FingerGuide.h"
#include "engine/render/SpriteRenderer.h"
#include "game/props/BasketScript.h"
#include "game/props/CageScript.h"
#include "game/props/GrassPropScript.h"
#include "game/props/GroundBehavior.h"
#include "game/props/GroundColliderGenerator.h"
#include "game/props/GroundPropBehavior.h"
#include "game/props/HoleInCollider.h"
#include "game/props/IceBlockScript.h"
#include "game/props/MushroomContainerScript.h"
#include "game/props/MushroomScript.h"
#include "game/props/PondScript.h"
#include "game/props/RedAppleHangingScript.h"
#include "game/props/RedAppleScript.h"
#include "game/props/RockPropBehavior.h"
#include "game/props/SeasonalSkin.h"
#include "game/props/SeasonalSprite.h"
#include "game/props/SoundOnImpactBehavior.h"
#include "game/props/SpruceTreeBehavior.h"
#include "game/props/WaterParticleTrigger.h"
#include "game/props/WaterPumpScript.h"
#include "game/props/WaterSplashObserver.h"
#include "game/props/WaterSurface.h"
#include "game/props/WaterSurfaceRenderer.h"
#include "game/props/WaterablePlantScript.h"
#include "game/props/WateredPopupObject.h"
#include "game/props/WateredPopupObjectRigidBody.h"
#include "game/props/WateringCanScript.h"
#include "game/props/WoodenSignBehavior.h"
#include "game/props/WoodenSignButtonScript.h"
#include "game/props/LargeRedAppleScript.h"

namespace game {

void RegisterPropsComponents(engine::ComponentRegistry& registry) {
    registry.Add<LargeRedAppleScript>("LargeRedAppleScript")
        .Field("crunchMaskTemplate", &LargeRedAppleScript::crunchMaskTemplate)
        .Field("crunchSound", &LargeRedAppleScript::crunchSound)
        .Field("disappearSound", &LargeRedAppleScript::disappearSound)
        .Field("crunchCoolDown", &LargeRedAppleScript::crunchCoolDown)
        .Field("crunches", &LargeRedAppleScript::crunches)
        .Field("maxCrunches", &LargeRedAppleScript::maxCrunches);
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
        .Field("moodIndicator", &WateringCanScript::moodIndicator)
        .Field("waterSurfaceMinY", &WateringCanScript::waterSurfaceMinY)
        .Field("waterSurfaceMaxY", &WateringCanScript::waterSurfaceMaxY)
        .Field("currentFillState", &WateringCanScript::currentFillState)
        .Field("refillGuide", &WateringCanScript::refillGuide);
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

    // --- props, fruit, mushrooms, basket, cage --------------------------------------------------
    registry.Add<GrassPropScript>("GrassPropScript");
    registry.Add<SpruceTreeBehavior>("SpruceTreeBehavior");
    registry.Add<RockPropBehavior>("RockPropBehavior");
    registry.Add<WoodenSignBehavior>("WoodenSignBehavior")
        .Field("indicatorBubble", &WoodenSignBehavior::indicatorBubble);
    registry.Enum<WoodenSignButtonScript::ButtonState>("WoodenSignButtonScript.ButtonState",
                                                      {{"NONE", 0}, {"ACTIVATED", 1}, {"ACTION", 2}});
    registry.Add<WoodenSignButtonScript>("WoodenSignButtonScript")
        .Field("activateClip", &WoodenSignButtonScript::activateClip)
        .Field("actionClip", &WoodenSignButtonScript::actionClip)
        .Field("icon", &WoodenSignButtonScript::icon)
        .Field("background", &WoodenSignButtonScript::background)
        .Field("state", &WoodenSignButtonScript::state)
        .Field("nonActiveScale", &WoodenSignButtonScript::nonActiveScale);
    registry.Enum<SoundOnImpactBehavior::MaterialType>(
        "SoundOnImpactBehavior.MaterialType",
        {{"METALLIC", 0}, {"METALLIC_HOLLOW", 1}, {"DULL", 2}, {"MYSTICAL", 3}});
    registry.Add<SoundOnImpactBehavior>("SoundOnImpactBehavior")
        .Field("materialType", &SoundOnImpactBehavior::materialType);
    registry.Add<IceBlockScript>("IceBlockScript").Field("audioCooldown", &IceBlockScript::audioCooldown);
    registry.Add<GroundPropBehavior>("GroundPropBehavior");
    registry.Add<SeasonalSkin>("SeasonalSkin");
    registry.Add<SeasonalSprite>("SeasonalSprite")
        .Field("springSprite", &SeasonalSprite::springSprite)
        .Field("summerSprite", &SeasonalSprite::summerSprite)
        .Field("fallSprite", &SeasonalSprite::fallSprite)
        .Field("winterSprite", &SeasonalSprite::winterSprite);

    registry.Add<MushroomScript>("MushroomScript")
        .Field("appearSounds", &MushroomScript::appearSounds)
        .Field("tapSounds", &MushroomScript::tapSounds)
        .Field("skinName", &MushroomScript::skinName);
    registry.Enum<MushroomContainerScript::Skin>(
        "MushroomContainerScript.Skin",
        {{"MUSHROOM_BROWN", 0}, {"MUSHROOM_GREEN", 1}, {"MUSHROOM_PURPLE", 2}, {"_COUNT", 3}});
    registry.Add<MushroomContainerScript>("MushroomContainerScript")
        .Field("skin", &MushroomContainerScript::skin);
    registry.Add<BasketScript>("BasketScript")
        .Field("floatingIndicatorTemplate", &BasketScript::floatingIndicatorTemplate)
        .Field("basketRigidBody", &BasketScript::basketRigidBody)
        .Field("fillSprite1", &BasketScript::fillSprite1)
        .Field("fillSprite2", &BasketScript::fillSprite2)
        .Field("fillLevelUpdateSound", &BasketScript::fillLevelUpdateSound)
        .Field("_itemsAdded", &BasketScript::_itemsAdded);
    registry.Add<CageScript>("CageScript")
        .Field("boxCollider", &CageScript::boxCollider)
        .Field("keepInsideCollider", &CageScript::keepInsideCollider)
        .Field("entryTrigger", &CageScript::entryTrigger)
        .Field("floatingIndicatorTemplate", &CageScript::floatingIndicatorTemplate)
        .Field("shyflyCapturedSound", &CageScript::shyflyCapturedSound)
        .Field("allCapturedSound", &CageScript::allCapturedSound)
        .Field("shyFlyCountToWin", &CageScript::shyFlyCountToWin)
        .Field("fingerGuide", &CageScript::fingerGuide);
    registry.Enum<RedAppleScript::State>("RedAppleScript.State",
                                         {{"JOINTED", 0}, {"LOOSE", 1}, {"EATED", 2}, {"GONE", 3}});
    registry.Add<RedAppleScript>("RedAppleScript")
        .Field("onTapForceDirection", &RedAppleScript::onTapForceDirection)
        .Field("state", &RedAppleScript::state)
        .Field("crunchSoundShort", &RedAppleScript::crunchSoundShort)
        .Field("touchingSound", &RedAppleScript::touchingSound)
        .Field("eatingFinishedSound", &RedAppleScript::eatingFinishedSound)
        .Field("mainCollider", &RedAppleScript::mainCollider)
        .Field("fullSprite", &RedAppleScript::fullSprite)
        .Field("spriteCrunch01", &RedAppleScript::spriteCrunch01)
        .Field("spriteCrunch02", &RedAppleScript::spriteCrunch02)
        .Field("ignoreColliderWhenJointed", &RedAppleScript::ignoreColliderWhenJointed)
        .Field("unjointOnTouch", &RedAppleScript::unjointOnTouch)
        .Field("crunchesLeft", &RedAppleScript::crunchesLeft)
        .Field("crunchCoolDown", &RedAppleScript::crunchCoolDown);
    registry.Add<RedAppleHangingScript>("RedAppleHangingScript")
        .Field("hasAttachedProp", &RedAppleHangingScript::hasAttachedProp);
}

}  // namespace game
