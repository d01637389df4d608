// Registers the props components for scene data.
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/props/BasketScript.h"
#include "game/props/CageScript.h"
#include "game/props/GrassPropScript.h"
#include "game/props/GroundPropBehavior.h"
#include "game/props/IceBlockScript.h"
#include "game/props/MushroomContainerScript.h"
#include "game/props/MushroomScript.h"
#include "game/props/RedAppleHangingScript.h"
#include "game/props/RedAppleScript.h"
#include "game/props/RockPropBehavior.h"
#include "game/props/SeasonalSkin.h"
#include "game/props/SoundOnImpactBehavior.h"
#include "game/props/SpruceTreeBehavior.h"
#include "game/props/WoodenSignBehavior.h"
#include "game/props/WoodenSignButtonScript.h"

namespace game {

void RegisterPropsComponents(engine::ComponentRegistry& registry) {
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
        .Field("shyFlyCountToWin", &CageScript::shyFlyCountToWin);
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
