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

namespace {

// Each Add ties a component type to a text name, and the Field calls chained to it list the
// members that can be reached by name. A member that is not listed stays under the control of code
// alone, so a new setting needs its own line here as well as its declaration.
void RegisterApples(engine::ComponentRegistry& registry) {
    registry.Add<LargeRedAppleScript>("LargeRedAppleScript")
        .Field(FIELD(LargeRedAppleScript, crunchMaskTemplate))
        .Field(FIELD(LargeRedAppleScript, crunchSound))
        .Field(FIELD(LargeRedAppleScript, disappearSound))
        .Field(FIELD(LargeRedAppleScript, crunchCoolDown))
        .Field(FIELD(LargeRedAppleScript, crunches))
        .Field(FIELD(LargeRedAppleScript, maxCrunches));
    // The pairs repeat the numbers of the enum in the header, and both lists have to change
    // together. The spelling EATED is the enum's own, so the text and the code name agree.
    registry.Enum<RedAppleScript::State>("RedAppleScript.State",
                                         {{"JOINTED", 0}, {"LOOSE", 1}, {"EATED", 2}, {"GONE", 3}});
    // The state and crunchesLeft are exposed along with the sounds and sprites, so an apple can be
    // set up as something other than a hanging one with three bites left. For example, state 1 is
    // LOOSE, the one state in which IsEdible returns true. eatingFinishedAction is left out
    // because it is a callback that code hands over through SetEatingFinishedAction.
    registry.Add<RedAppleScript>("RedAppleScript")
        .Field(FIELD(RedAppleScript, onTapForceDirection))
        .Field(FIELD(RedAppleScript, state))
        .Field(FIELD(RedAppleScript, crunchSoundShort))
        .Field(FIELD(RedAppleScript, touchingSound))
        .Field(FIELD(RedAppleScript, eatingFinishedSound))
        .Field(FIELD(RedAppleScript, mainCollider))
        .Field(FIELD(RedAppleScript, fullSprite))
        .Field(FIELD(RedAppleScript, spriteCrunch01))
        .Field(FIELD(RedAppleScript, spriteCrunch02))
        .Field(FIELD(RedAppleScript, ignoreColliderWhenJointed))
        .Field(FIELD(RedAppleScript, unjointOnTouch))
        .Field(FIELD(RedAppleScript, crunchesLeft))
        .Field(FIELD(RedAppleScript, crunchCoolDown));
    // hasAttachedProp starts as true in the class, which suits a branch that still carries its
    // apple; a bare branch needs it set to false.
    registry.Add<RedAppleHangingScript>("RedAppleHangingScript")
        .Field(FIELD(RedAppleHangingScript, hasAttachedProp));
}

void RegisterGround(engine::ComponentRegistry& registry) {
    registry.Add<GroundBehavior>("GroundBehavior")
        .Field(FIELD(GroundBehavior, adjustColorFactor))
        .Field(FIELD(GroundBehavior, alpha));
    registry.Add<GroundColliderGenerator>("GroundColliderGenerator")
        .Field(FIELD(GroundColliderGenerator, boundToObject))
        .Field(FIELD(GroundColliderGenerator, marginLeft))
        .Field(FIELD(GroundColliderGenerator, marginTop))
        .Field(FIELD(GroundColliderGenerator, marginRight))
        .Field(FIELD(GroundColliderGenerator, marginBottom));
    registry.Add<HoleInCollider>("HoleInCollider").Field(FIELD(HoleInCollider, holeTrigger));
}

// The surface and its renderer are separate components that work on the same object: the first
// moves the particles and quads, the second draws them. Both have an orderInLayer field, and each
// is registered for its own class.
void RegisterWaterSurface(engine::ComponentRegistry& registry) {
    // The particles and quads are not listed because Build makes them once, at start or at the
    // first splash. Width, height and numberOfParticles therefore have to be set before that; a
    // later change does not rebuild the band. SplashMiddle takes a speed, so whoever calls it by
    // name has to supply one.
    registry.Add<WaterSurface>("WaterSurface")
        .Field(FIELD(WaterSurface, width))
        .Field(FIELD(WaterSurface, height))
        .Field(FIELD(WaterSurface, numberOfParticles))
        .Field(FIELD(WaterSurface, orderInLayer))
        .Field(FIELD(WaterSurface, waveSpread))
        .Method("SplashMiddle", &WaterSurface::SplashMiddle);
    // The edgeLine is optional and may stay empty. The mesh pointers and the quads are left out,
    // being private working state of the renderer.
    registry.Add<WaterSurfaceRenderer>("WaterSurfaceRenderer")
        .Field(FIELD(WaterSurfaceRenderer, orderInLayer))
        .Field(FIELD(WaterSurfaceRenderer, sortingLayerName))
        .Field(FIELD(WaterSurfaceRenderer, topColor))
        .Field(FIELD(WaterSurfaceRenderer, bottomColor))
        .Field(FIELD(WaterSurfaceRenderer, edgeLine));
}

void RegisterPond(engine::ComponentRegistry& registry) {
    // These numbers belong to the pond alone. IDLE is 3 here but 1 in WaterPumpScript.State, so a
    // number cannot be carried over from one to the other.
    registry.Enum<PondScript::State>("PondScript.State",
                                     {{"EMPTY", 0}, {"FILLING", 1}, {"DRAINING", 2}, {"IDLE", 3}, {"FULL", 4}});
    // The starting level is set through initialWaterLevel; waterLevel itself is not listed, since
    // OnCreate would overwrite it. With initialWaterLevel at 0.5, the pond begins with waterLevel
    // 0.5. MakeSplash has two overloads, so the cast is needed to pick the one without arguments;
    // a plain &PondScript::MakeSplash would be ambiguous.
    registry.Add<PondScript>("PondScript")
        .Field(FIELD(PondScript, waterObject))
        .Field(FIELD(PondScript, bubbleTemplate))
        .Field(FIELD(PondScript, pondFilledSound))
        .Field(FIELD(PondScript, pondDrainedSound))
        .Field(FIELD(PondScript, enableJumpingOnTap))
        .Field(FIELD(PondScript, initialWaterLevel))
        .Field(FIELD(PondScript, externalFillSpeed))
        .Method("MakeSplash", static_cast<void (PondScript::*)()>(&PondScript::MakeSplash));
    // The pond may be left empty, in which case the observer uses the one on its own object or on
    // a parent.
    registry.Add<WaterSplashObserver>("WaterSplashObserver").Field(FIELD(WaterSplashObserver, pond));
}

void RegisterWateringProps(engine::ComponentRegistry& registry) {
    registry.Add<WateringCanScript>("WateringCanScript")
        .Field(FIELD(WateringCanScript, waterSurface))
        .Field(FIELD(WateringCanScript, showerTemplate))
        .Field(FIELD(WateringCanScript, pouringSound))
        .Field(FIELD(WateringCanScript, emptySound))
        .Field(FIELD(WateringCanScript, moodIndicator))
        .Field(FIELD(WateringCanScript, waterSurfaceMinY))
        .Field(FIELD(WateringCanScript, waterSurfaceMaxY))
        .Field(FIELD(WateringCanScript, currentFillState))
        .Field(FIELD(WateringCanScript, refillGuide));
    // Registered by name with no fields: its listener and particle system are not settings, so
    // code has to connect them.
    registry.Add<WaterParticleTrigger>("WaterParticleTrigger");
    // This enum stands on its own in the namespace, not inside a class, which is why its name has
    // no class prefix like the others.
    registry.Enum<WaterableObjectState>("WaterableObjectState", {{"DRY", 0}, {"HALF_HEALTH", 1}, {"FULL_HEALTH", 2}});
    registry.Add<WaterablePlantScript>("WaterablePlantScript")
        .Field(FIELD(WaterablePlantScript, healthLevel))
        .Field(FIELD(WaterablePlantScript, bubbleTemplate))
        .Method("SetScaleY", &WaterablePlantScript::SetScaleY);
    registry.Enum<WaterPumpScript::State>("WaterPumpScript.State",
                                          {{"EMPTY", 0}, {"IDLE", 1}, {"OPEN_VALVE", 2}, {"WATERING", 3}});
    // Only the object to water is listed, as waterableObject; the waterableObjectScript reference
    // beside it is not. The held finger, startTime and startY are left out too, as they are values
    // of the running pump.
    registry.Add<WaterPumpScript>("WaterPumpScript")
        .Field(FIELD(WaterPumpScript, waterableObject))
        .Field(FIELD(WaterPumpScript, indicatorBubble))
        .Field(FIELD(WaterPumpScript, pondScript))
        .Field(FIELD(WaterPumpScript, waterParticles))
        .Field(FIELD(WaterPumpScript, pouringWaterSound))
        .Field(FIELD(WaterPumpScript, openValveSound))
        .Field(FIELD(WaterPumpScript, state));
    registry.Add<WateredPopupObject>("WateredPopupObject")
        .Field(FIELD(WateredPopupObject, orderOfAppearance))
        .Method("Appear", &WateredPopupObject::Appear);
    registry.Add<WateredPopupObjectRigidBody>("WateredPopupObjectRigidBody");
}

void RegisterSceneryProps(engine::ComponentRegistry& registry) {
    // These three take no settings from data. The rock's hiddenCharacter is left out on purpose of
    // its use: CanHideCharacter reads it to tell whether the spot is free, so it belongs to the
    // hiding calls.
    registry.Add<GrassPropScript>("GrassPropScript");
    registry.Add<SpruceTreeBehavior>("SpruceTreeBehavior");
    registry.Add<RockPropBehavior>("RockPropBehavior");
    registry.Add<WoodenSignBehavior>("WoodenSignBehavior")
        .Field(FIELD(WoodenSignBehavior, indicatorBubble));
    registry.Enum<WoodenSignButtonScript::ButtonState>("WoodenSignButtonScript.ButtonState",
                                                      {{"NONE", 0}, {"ACTIVATED", 1}, {"ACTION", 2}});
    registry.Add<WoodenSignButtonScript>("WoodenSignButtonScript")
        .Field(FIELD(WoodenSignButtonScript, activateClip))
        .Field(FIELD(WoodenSignButtonScript, actionClip))
        .Field(FIELD(WoodenSignButtonScript, icon))
        .Field(FIELD(WoodenSignButtonScript, background))
        .Field(FIELD(WoodenSignButtonScript, state))
        .Field(FIELD(WoodenSignButtonScript, nonActiveScale));
    // The chosen material is the key into materialTypeToImpactSound: 2 is DULL, which leads to
    // "Impact/HitDull". A new material needs an entry in the enum, in that map and here.
    registry.Enum<SoundOnImpactBehavior::MaterialType>(
        "SoundOnImpactBehavior.MaterialType",
        {{"METALLIC", 0}, {"METALLIC_HOLLOW", 1}, {"DULL", 2}, {"MYSTICAL", 3}});
    registry.Add<SoundOnImpactBehavior>("SoundOnImpactBehavior")
        .Field(FIELD(SoundOnImpactBehavior, materialType));
    registry.Add<IceBlockScript>("IceBlockScript").Field(FIELD(IceBlockScript, audioCooldown));
    registry.Add<GroundPropBehavior>("GroundPropBehavior");
    // Needs no fields because it finds the skin by the season's name in the skeleton, whereas
    // SeasonalSprite below has to be given a picture for each season.
    registry.Add<SeasonalSkin>("SeasonalSkin");
    registry.Add<SeasonalSprite>("SeasonalSprite")
        .Field(FIELD(SeasonalSprite, springSprite))
        .Field(FIELD(SeasonalSprite, summerSprite))
        .Field(FIELD(SeasonalSprite, fallSprite))
        .Field(FIELD(SeasonalSprite, winterSprite));
}

void RegisterMushroomsBasketAndCage(engine::ComponentRegistry& registry) {
    registry.Add<MushroomScript>("MushroomScript")
        .Field(FIELD(MushroomScript, appearSounds))
        .Field(FIELD(MushroomScript, tapSounds))
        .Field(FIELD(MushroomScript, skinName));
    // _COUNT comes after the three skins numbered 0 to 2, so its value 3 equals their number. A
    // skin added before it shifts that value, and both have to be updated in this list.
    registry.Enum<MushroomContainerScript::Skin>(
        "MushroomContainerScript.Skin",
        {{"MUSHROOM_BROWN", 0}, {"MUSHROOM_GREEN", 1}, {"MUSHROOM_PURPLE", 2}, {"_COUNT", 3}});
    registry.Add<MushroomContainerScript>("MushroomContainerScript")
        .Field(FIELD(MushroomContainerScript, skin));
    registry.Add<BasketScript>("BasketScript")
        .Field(FIELD(BasketScript, floatingIndicatorTemplate))
        .Field(FIELD(BasketScript, basketRigidBody))
        .Field(FIELD(BasketScript, fillSprite1))
        .Field(FIELD(BasketScript, fillSprite2))
        .Field(FIELD(BasketScript, fillLevelUpdateSound))
        .Field(FIELD(BasketScript, _itemsAdded));
    registry.Add<CageScript>("CageScript")
        .Field(FIELD(CageScript, boxCollider))
        .Field(FIELD(CageScript, keepInsideCollider))
        .Field(FIELD(CageScript, entryTrigger))
        .Field(FIELD(CageScript, floatingIndicatorTemplate))
        .Field(FIELD(CageScript, shyflyCapturedSound))
        .Field(FIELD(CageScript, allCapturedSound))
        .Field(FIELD(CageScript, shyFlyCountToWin))
        .Field(FIELD(CageScript, fingerGuide));
}

}  // namespace

// The single entry point to this registration: the helpers sit in an unnamed namespace and cannot
// be called from elsewhere. A new component has to be added to one of them, or a new helper has to
// be called here, before the registry knows its name.
void RegisterPropsComponents(engine::ComponentRegistry& registry) {
    RegisterApples(registry);
    RegisterGround(registry);
    RegisterWaterSurface(registry);
    RegisterPond(registry);
    RegisterWateringProps(registry);
    RegisterSceneryProps(registry);
    RegisterMushroomsBasketAndCage(registry);
}

}  // namespace game
