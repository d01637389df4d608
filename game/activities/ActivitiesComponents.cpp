// Registers the activity scene controllers, the jigsaw and the forest harvest for scene data.
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/props/WateringCanScript.h"
#include "game/activities/AnimalLifeScene.h"
#include "game/activities/FallActivityScene.h"
#include "game/activities/ForestHarvestGameScript.h"
#include "game/activities/ForestHarvestHousePartsTrigger.h"
#include "game/activities/ForestHarvestPitTrigger.h"
#include "game/activities/ForestHarvestReturnToPositionTrigger.h"
#include "game/activities/ForestHarvestScene.h"
#include "game/activities/ForestScene.h"
#include "game/activities/JigsawActivePart.h"
#include "game/activities/JigsawGame.h"
#include "game/activities/MushroomBasketGame.h"
#include "game/activities/JigsawPlaceholder.h"
#include "game/activities/NightActivityScene.h"
#include "game/activities/PonyGame.h"
#include "game/activities/PonyGameMushroom.h"
#include "game/activities/ShyFlyScene.h"
#include "game/activities/SpringActivityScene.h"
#include "game/activities/TreeFriendScene.h"
#include "game/activities/TruckHorn.h"
#include "game/activities/TruckLevelScript.h"
#include "game/activities/TruckScript.h"
#include "game/activities/WaterActivityGame.h"
#include "game/activities/WaterActivityScene.h"
#include "game/characters/FishBehavior.h"
#include "game/activities/WateringGameScript.h"
#include "game/activities/WinterActivityScene.h"
#include "game/activities/WormActivityScene.h"
#include "game/activities/RoosterFireflyGame.h"
#include "game/activities/RoosterGame.h"
#include "game/activities/RoosterGameFirefly.h"
#include "game/activities/RoosterGameOrbitingBody.h"
#include "game/activities/RoosterGameStar.h"
#include "game/activities/RoosterMinigameCharacter.h"
#include "game/activities/RoosterStarGame.h"
#include "game/activities/SnowballConstructScript.h"
#include "game/activities/SnowballScript.h"
#include "game/activities/SnowmanArmScript.h"
#include "game/activities/SnowmanBuildingGame.h"
#include "game/activities/SnowmanHeadScript.h"
#include "game/activities/SnowmanScript.h"
#include "game/activities/StarConstellationGame.h"
#include "game/activities/StarConstellationScript.h"
#include "game/activities/StarPropScript.h"
#include "game/activities/StarSlotScript.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/FingerGuide.h"

namespace game {

// Each Add ties a type name used in scene data to a C++ class, and each Field chained onto it ties
// a key to a member through a member pointer. The compiler checks the pointer, so renaming a
// member without touching this list breaks the build. It does not check the string: a changed or
// mistyped key still compiles, but no longer matches the scene files that use it. The chain ends
// at the semicolon, so a new Field has to go before it.
void RegisterActivitiesComponents(engine::ComponentRegistry& registry) {
    // No Field follows, so this call makes the type known by name and exposes none of its members.
    // The same holds for the other controllers below that have no chain.
    registry.Add<AnimalLifeScene>("AnimalLifeScene");
    registry.Add<FallActivityScene>("FallActivityScene");
    registry.Add<SpringActivityScene>("SpringActivityScene");
    // The key here is completedSound, while WormActivityScene and TreeFriendScene call theirs
    // completionSound. Scene data copied from one controller to another needs its key changed as
    // well as its type name.
    registry.Add<WinterActivityScene>("WinterActivityScene")
        .Field("completedSound", &WinterActivityScene::completedSound);
    registry.Add<WormActivityScene>("WormActivityScene")
        .Field("completionSound", &WormActivityScene::completionSound);
    registry.Add<WaterActivityScene>("WaterActivityScene");

    // --- the watering game -------------------------------------------------------------------
    registry.Add<WateringGameScript>("WateringGameScript")
        .Field("wateringCan", &WateringGameScript::wateringCan)
        .Field("wateringMusic", &WateringGameScript::wateringMusic)
        .Field("waterParticleTrigger", &WateringGameScript::waterParticleTrigger)
        .Field("popupSound", &WateringGameScript::popupSound)
        .Field("successSound", &WateringGameScript::successSound)
        .Field("completedSound", &WateringGameScript::completedSound)
        .Field("yaySound", &WateringGameScript::yaySound)
        .Field("maxWaterParticlesNeeded", &WateringGameScript::maxWaterParticlesNeeded);
    // currentFlyIndex is bound in the same way as the template, container and music keys, so its
    // name is part of the data format too and can't be changed in C++ alone.
    registry.Add<WaterActivityGame>("WaterActivityGame")
        .Field("smallFlyTemplate", &WaterActivityGame::smallFlyTemplate)
        .Field("smallFlyContainer", &WaterActivityGame::smallFlyContainer)
        .Field("smallFlyArea", &WaterActivityGame::smallFlyArea)
        .Field("fishBehavior", &WaterActivityGame::fishBehavior)
        .Field("completionMusic", &WaterActivityGame::completionMusic)
        .Field("currentFlyIndex", &WaterActivityGame::currentFlyIndex);
    registry.Add<ForestHarvestScene>("ForestHarvestScene");
    registry.Add<ForestScene>("ForestScene");
    registry.Add<NightActivityScene>("NightActivityScene");
    registry.Add<ShyFlyScene>("ShyFlyScene");
    registry.Add<TreeFriendScene>("TreeFriendScene")
        .Field("completionSound", &TreeFriendScene::completionSound);

    // Pairs the names scene data uses with the numbers of the enum. The nested type
    // JigsawGame::Type is written with a dot in its registered name. The numbers are typed by hand
    // and must stay equal to the enumerators: FALL has to arrive as the enumerator whose value is
    // 2.
    registry.Enum<JigsawGame::Type>("JigsawGame.Type",
                                    {{"SPRING", 0}, {"SUMMER", 1}, {"FALL", 2}, {"WINTER", 3}});
    // The two piece members at the end go through the same binding as the options before them, so
    // they follow the same rule: key and member pointer must be kept in step.
    registry.Add<JigsawGame>("JigsawGame")
        .Field("randomRotation", &JigsawGame::randomRotation)
        .Field("shufflePositions", &JigsawGame::shufflePositions)
        .Field("jigsawType", &JigsawGame::jigsawType)
        .Field("piecesInPlaceholders", &JigsawGame::piecesInPlaceholders)
        .Field("piecesAttached", &JigsawGame::piecesAttached);
    // JigsawPiece is not nested in a class, hence no dot in its name. The numbers run row by row,
    // left before right, as row * 2 + column: BOTTOM_LEFT is 1 * 2 + 0 = 2 and TOP_RIGHT is 0 * 2
    // + 1 = 1.
    registry.Enum<JigsawPiece>("JigsawPiece",
                               {{"TOP_LEFT", 0}, {"TOP_RIGHT", 1}, {"BOTTOM_LEFT", 2}, {"BOTTOM_RIGHT", 3}});
    // isAttached starts with a small letter here, while SnowmanArmScript and StarPropScript
    // register IsAttached with a capital. Each key copies the spelling of its own member, so take
    // the one that belongs to the component.
    registry.Add<JigsawActivePart>("JigsawActivePart")
        .Field("pieceType", &JigsawActivePart::pieceType)
        .Field("readyToAttachClip", &JigsawActivePart::readyToAttachClip)
        .Field("attachClip", &JigsawActivePart::attachClip)
        .Field("draggableRigidBody", &JigsawActivePart::draggableRigidBody)
        .Field("currentSpriteResource", &JigsawActivePart::currentSpriteResource)
        .Field("isAttached", &JigsawActivePart::isAttached)
        .Field("readyToAttachCooldown", &JigsawActivePart::readyToAttachCooldown);
    // Shares the key pieceType with JigsawActivePart, but the two bindings are independent: the
    // value is given on the piece and on the placeholder separately.
    registry.Add<JigsawPlaceholder>("JigsawPlaceholder").Field("pieceType", &JigsawPlaceholder::pieceType);

    // The numbers follow the order of the list, from 0 for HARVEST_RUBBLE to 4 for FINISHED. A
    // state put in the middle shifts those after it, so the enum and this table must change
    // together: one added after MOVE_HOUSE_PARTS would take 3, moving SHOW_COMPLETED_HOUSE to 4
    // and FINISHED to 5.
    registry.Enum<ForestHarvestGameScript::GameState>(
        "ForestHarvestGameScript.GameState",
        {{"HARVEST_RUBBLE", 0}, {"RETURN_TO_START_1", 1}, {"MOVE_HOUSE_PARTS", 2}, {"SHOW_COMPLETED_HOUSE", 3}, {"FINISHED", 4}});
    // Several keys differ by a few letters: collectableHouseParts, collectedHouseParts, houseParts
    // and housePartsTemplate are four separate members. Where two members have the same type,
    // swapped pointers would still compile, so check each key against the member on its own line.
    registry.Add<ForestHarvestGameScript>("ForestHarvestGameScript")
        .Field("gameState", &ForestHarvestGameScript::gameState)
        .Field("harvestableRubbleCount", &ForestHarvestGameScript::harvestableRubbleCount)
        .Field("collectableHouseParts", &ForestHarvestGameScript::collectableHouseParts)
        .Field("houseParticleEffect", &ForestHarvestGameScript::houseParticleEffect)
        .Field("truckScript", &ForestHarvestGameScript::truckScript)
        .Field("initialTruckPosition", &ForestHarvestGameScript::initialTruckPosition)
        .Field("harvestedTrees", &ForestHarvestGameScript::harvestedTrees)
        .Field("collectedHouseParts", &ForestHarvestGameScript::collectedHouseParts)
        .Field("housePartsTemplate", &ForestHarvestGameScript::housePartsTemplate)
        .Field("completedHouseTemplate", &ForestHarvestGameScript::completedHouseTemplate)
        .Field("houseParts", &ForestHarvestGameScript::houseParts)
        .Field("harvestablesToPitArrow", &ForestHarvestGameScript::harvestablesToPitArrow)
        .Field("returnToInitPositionArrow", &ForestHarvestGameScript::returnToInitPositionArrow)
        .Field("moveToRightArrow", &ForestHarvestGameScript::moveToRightArrow)
        .Field("arrowNativeScale", &ForestHarvestGameScript::arrowNativeScale)
        .Field("houseAppearSound", &ForestHarvestGameScript::houseAppearSound)
        .Field("finishedFanfareSound", &ForestHarvestGameScript::finishedFanfareSound)
        .Field("fellToPitSound", &ForestHarvestGameScript::fellToPitSound)
        .Field("phaseCompletedSound", &ForestHarvestGameScript::phaseCompletedSound)
        .Field("houseAppearCheerSound", &ForestHarvestGameScript::houseAppearCheerSound)
        .Field("houseConstructionSounds", &ForestHarvestGameScript::houseConstructionSounds);
    registry.Add<TruckScript>("TruckScript")
        .Field("hull", &TruckScript::hull)
        .Field("wheels", &TruckScript::wheels)
        .Field("constantAngularVelocity", &TruckScript::constantAngularVelocity)
        .Field("engineRunningSound", &TruckScript::engineRunningSound)
        .Field("reverseBeepingSound", &TruckScript::reverseBeepingSound);
    registry.Add<TruckHorn>("TruckHorn").Field("horn", &TruckHorn::horn);
    // Rubble and house parts have a force key each, so one can be tuned in scene data without
    // changing the other.
    registry.Add<TruckLevelScript>("TruckLevelScript")
        .Field("sweepSounds", &TruckLevelScript::sweepSounds)
        .Field("collisionForceRubble", &TruckLevelScript::collisionForceRubble)
        .Field("collisionForceHouseParts", &TruckLevelScript::collisionForceHouseParts);
    // dropToPitSound belongs to the trigger and is separate from fellToPitSound on
    // ForestHarvestGameScript, close as the two names are.
    registry.Add<ForestHarvestPitTrigger>("ForestHarvestPitTrigger")
        .Field("dropToPitSound", &ForestHarvestPitTrigger::dropToPitSound);
    registry.Add<ForestHarvestHousePartsTrigger>("ForestHarvestHousePartsTrigger")
        .Field("housePartCollectedSound", &ForestHarvestHousePartsTrigger::housePartCollectedSound);
    registry.Add<ForestHarvestReturnToPositionTrigger>("ForestHarvestReturnToPositionTrigger");
    // frameCount and completionTriggered are bound along with the colliders and the sound, so
    // scene data can name them like any setting.
    registry.Add<PonyGame>("PonyGame")
        .Field("ponyCollider", &PonyGame::ponyCollider)
        .Field("goalCollider", &PonyGame::goalCollider)
        .Field("completedSound", &PonyGame::completedSound)
        .Field("frameCount", &PonyGame::frameCount)
        .Field("completionTriggered", &PonyGame::completionTriggered);
    registry.Add<PonyGameMushroom>("PonyGameMushroom")
        .Field("floatingMoodTemplate", &PonyGameMushroom::floatingMoodTemplate)
        .Field("tapSounds", &PonyGameMushroom::tapSounds);

    // MaxMushroomCount and CurrentMushroomMaxCount begin with a capital and mushroomCount does
    // not, each following its member exactly. The word order also differs between the two
    // maximums, which makes them easy to mix up.
    registry.Add<MushroomBasketGame>("MushroomBasketGame")
        .Field("mushroomBasket", &MushroomBasketGame::mushroomBasket)
        .Field("mushroomTemplate", &MushroomBasketGame::mushroomTemplate)
        .Field("mushroomSpawnArea", &MushroomBasketGame::mushroomSpawnArea)
        .Field("sceneCompletedSound", &MushroomBasketGame::sceneCompletedSound)
        .Field("MaxMushroomCount", &MushroomBasketGame::MaxMushroomCount)
        .Field("CurrentMushroomMaxCount", &MushroomBasketGame::CurrentMushroomMaxCount)
        .Field("mushroomCount", &MushroomBasketGame::mushroomCount)
        .Field("availablePositions", &MushroomBasketGame::availablePositions);
    // --- snowman building -----------------------------------------------------------------------
    registry.Enum<SnowballScript::State>("SnowballScript.State",
                                         {{"ROLLING_BASE", 0}, {"ROLLING_COMPLETE", 1}, {"DONE", 2}});
    // headJoint, leftArmJoint and rightArmJoint are registered again on SnowmanScript. They are
    // members of two different classes, so filling them on one component does not fill them on the
    // other. The joints are listed left before right and the arm triggers right before left; each
    // line pairs a key with its own member, so the order does not decide which side is which.
    registry.Add<SnowballScript>("SnowballScript")
        .Field("rollingSound", &SnowballScript::rollingSound)
        .Field("snowballRolledSound", &SnowballScript::snowballRolledSound)
        .Field("wheeSound", &SnowballScript::wheeSound)
        .Field("headJoint", &SnowballScript::headJoint)
        .Field("leftArmJoint", &SnowballScript::leftArmJoint)
        .Field("rightArmJoint", &SnowballScript::rightArmJoint)
        .Field("headInsertTrigger", &SnowballScript::headInsertTrigger)
        .Field("rightArmTrigger", &SnowballScript::rightArmTrigger)
        .Field("leftArmTrigger", &SnowballScript::leftArmTrigger)
        .Field("state", &SnowballScript::state)
        .Field("isRollingAllowed", &SnowballScript::isRollingAllowed)
        .Field("isDraggingOtherBody", &SnowballScript::isDraggingOtherBody)
        .Field("distanceTraveled", &SnowballScript::distanceTraveled);
    registry.Add<SnowmanScript>("SnowmanScript")
        .Field("snowball", &SnowmanScript::snowball)
        .Field("otherSnowmanParts", &SnowmanScript::otherSnowmanParts)
        .Field("moodIndicator", &SnowmanScript::moodIndicator)
        .Field("headJoint", &SnowmanScript::headJoint)
        .Field("leftArmJoint", &SnowmanScript::leftArmJoint)
        .Field("rightArmJoint", &SnowmanScript::rightArmJoint)
        .Field("reactionSound", &SnowmanScript::reactionSound);
    // Uses the same two sound keys as SnowmanArmScript, bound separately, so the head and an arm
    // can carry different sounds.
    registry.Add<SnowmanHeadScript>("SnowmanHeadScript")
        .Field("snowballScript", &SnowmanHeadScript::snowballScript)
        .Field("prepareToAttachSound", &SnowmanHeadScript::prepareToAttachSound)
        .Field("attachSound", &SnowmanHeadScript::attachSound);
    // Zero is a real side here and not a mark for "unset": a value of 0 reads as LEFT_ARM.
    registry.Enum<SnowmanArmScript::ArmSide>("SnowmanArmScript.ArmSide", {{"LEFT_ARM", 0}, {"RIGHT_ARM", 1}});
    registry.Add<SnowmanArmScript>("SnowmanArmScript")
        .Field("armSide", &SnowmanArmScript::armSide)
        .Field("prepareToAttachSound", &SnowmanArmScript::prepareToAttachSound)
        .Field("attachSound", &SnowmanArmScript::attachSound)
        .Field("IsAttached", &SnowmanArmScript::IsAttached);
    // This type and SnowmanBuildingGame bind no keys, so nothing can be set on them through this
    // table.
    registry.Add<SnowballConstructScript>("SnowballConstructScript");
    registry.Add<SnowmanBuildingGame>("SnowmanBuildingGame");

    // --- star constellations --------------------------------------------------------------------
    registry.Add<StarConstellationGame>("StarConstellationGame")
        .Field("containerObject", &StarConstellationGame::containerObject)
        .Field("constellationTemplates", &StarConstellationGame::constellationTemplates)
        .Field("level", &StarConstellationGame::level)
        .Field("finishedSound", &StarConstellationGame::finishedSound);
    registry.Add<StarConstellationScript>("StarConstellationScript")
        .Field("lineTemplate", &StarConstellationScript::lineTemplate)
        .Field("isCompleted", &StarConstellationScript::isCompleted);
    // The sound keys are readyToAttachSound and attachedSound, against prepareToAttachSound and
    // attachSound on the snowman's head and arms. They are not interchangeable.
    registry.Add<StarSlotScript>("StarSlotScript")
        .Field("orderNumber", &StarSlotScript::orderNumber)
        .Field("readyToAttachSound", &StarSlotScript::readyToAttachSound)
        .Field("attachedSound", &StarSlotScript::attachedSound)
        .Field("tapCooldown", &StarSlotScript::tapCooldown);
    registry.Add<StarPropScript>("StarPropScript")
        .Field("tapSound", &StarPropScript::tapSound)
        .Field("fallSound", &StarPropScript::fallSound)
        .Field("hitSound", &StarPropScript::hitSound)
        .Field("disappearSound", &StarPropScript::disappearSound)
        .Field("originalScale", &StarPropScript::originalScale)
        .Field("IsAttached", &StarPropScript::IsAttached);

    // --- the rooster's evening ------------------------------------------------------------------
    registry.Add<RoosterGame>("RoosterGame")
        .Field("worldTimeChangedAudio", &RoosterGame::worldTimeChangedAudio)
        .Field("sceneCompletedMusic", &RoosterGame::sceneCompletedMusic)
        .Field("fireflyTemplate", &RoosterGame::fireflyTemplate)
        .Field("starTemplate", &RoosterGame::starTemplate)
        .Field("dayTime", &RoosterGame::dayTime)
        .Field("roundsPlayed", &RoosterGame::roundsPlayed);
    // fireflyTemplate is also a key of RoosterGame. The two are separate members and nothing in
    // this table copies one into the other, so check both places in scene data when the template
    // changes. The same goes for starTemplate on RoosterStarGame.
    registry.Add<RoosterFireflyGame>("RoosterFireflyGame")
        .Field("fireflyTemplate", &RoosterFireflyGame::fireflyTemplate)
        .Field("fireflyContainer", &RoosterFireflyGame::fireflyContainer)
        .Field("firefliesPerRound", &RoosterFireflyGame::firefliesPerRound)
        .Field("currentRound", &RoosterFireflyGame::currentRound);
    // The round keys are worded differently from those of the firefly game: starCountPerRound and
    // currentRoundNumber here, firefliesPerRound and currentRound there.
    registry.Add<RoosterStarGame>("RoosterStarGame")
        .Field("starTemplate", &RoosterStarGame::starTemplate)
        .Field("starCountPerRound", &RoosterStarGame::starCountPerRound)
        .Field("spawnArea", &RoosterStarGame::spawnArea)
        .Field("starContainer", &RoosterStarGame::starContainer)
        .Field("targetScale", &RoosterStarGame::targetScale)
        .Field("currentRoundNumber", &RoosterStarGame::currentRoundNumber);
    // normalSpeedX covers one axis only; the table has no matching key for the other.
    registry.Add<RoosterGameFirefly>("RoosterGameFirefly")
        .Field("moodIndicator", &RoosterGameFirefly::moodIndicator)
        .Field("disappearEffect", &RoosterGameFirefly::disappearEffect)
        .Field("IsTapped", &RoosterGameFirefly::IsTapped)
        .Field("normalSpeedX", &RoosterGameFirefly::normalSpeedX);
    // The key for tap sounds is tapAudioClips here but tapSound on StarPropScript, the other star
    // type in this table.
    registry.Add<RoosterGameStar>("RoosterGameStar")
        .Field("disappearEffect", &RoosterGameStar::disappearEffect)
        .Field("tapAudioClips", &RoosterGameStar::tapAudioClips)
        .Field("IsTapped", &RoosterGameStar::IsTapped);
    registry.Add<RoosterMinigameCharacter>("RoosterMinigameCharacter")
        .Field("jumpingSound", &RoosterMinigameCharacter::jumpingSound)
        .Field("lastCallTime", &RoosterMinigameCharacter::lastCallTime);
    // A type added to this table needs its header included above, because a pointer to a member
    // can only be formed from the full class and not from a forward declaration.
    registry.Add<RoosterGameOrbitingBody>("RoosterGameOrbitingBody");
}

}  // namespace game
