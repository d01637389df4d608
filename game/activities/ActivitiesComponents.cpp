// Registers the activity scene controllers, the jigsaw and the forest harvest for scene data.
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Rigidbody2D.h"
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
#include "game/activities/JigsawPlaceholder.h"
#include "game/activities/NightActivityScene.h"
#include "game/activities/ShyFlyScene.h"
#include "game/activities/SpringActivityScene.h"
#include "game/activities/TreeFriendScene.h"
#include "game/activities/TruckHorn.h"
#include "game/activities/TruckLevelScript.h"
#include "game/activities/TruckScript.h"
#include "game/activities/WaterActivityScene.h"
#include "game/activities/WinterActivityScene.h"
#include "game/activities/WormActivityScene.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/FingerGuide.h"

namespace game {

void RegisterActivitiesComponents(engine::ComponentRegistry& registry) {
    registry.Add<AnimalLifeScene>("AnimalLifeScene");
    registry.Add<FallActivityScene>("FallActivityScene");
    registry.Add<SpringActivityScene>("SpringActivityScene");
    registry.Add<WinterActivityScene>("WinterActivityScene")
        .Field("completedSound", &WinterActivityScene::completedSound);
    registry.Add<WormActivityScene>("WormActivityScene")
        .Field("completionSound", &WormActivityScene::completionSound);
    registry.Add<WaterActivityScene>("WaterActivityScene");
    registry.Add<ForestHarvestScene>("ForestHarvestScene");
    registry.Add<ForestScene>("ForestScene");
    registry.Add<NightActivityScene>("NightActivityScene");
    registry.Add<ShyFlyScene>("ShyFlyScene");
    registry.Add<TreeFriendScene>("TreeFriendScene")
        .Field("completionSound", &TreeFriendScene::completionSound);

    registry.Enum<JigsawGame::Type>("JigsawGame.Type",
                                    {{"SPRING", 0}, {"SUMMER", 1}, {"FALL", 2}, {"WINTER", 3}});
    registry.Add<JigsawGame>("JigsawGame")
        .Field("randomRotation", &JigsawGame::randomRotation)
        .Field("shufflePositions", &JigsawGame::shufflePositions)
        .Field("jigsawType", &JigsawGame::jigsawType)
        .Field("piecesInPlaceholders", &JigsawGame::piecesInPlaceholders)
        .Field("piecesAttached", &JigsawGame::piecesAttached);
    registry.Enum<JigsawPiece>("JigsawPiece",
                               {{"TOP_LEFT", 0}, {"TOP_RIGHT", 1}, {"BOTTOM_LEFT", 2}, {"BOTTOM_RIGHT", 3}});
    registry.Add<JigsawActivePart>("JigsawActivePart")
        .Field("pieceType", &JigsawActivePart::pieceType)
        .Field("readyToAttachClip", &JigsawActivePart::readyToAttachClip)
        .Field("attachClip", &JigsawActivePart::attachClip)
        .Field("draggableRigidBody", &JigsawActivePart::draggableRigidBody)
        .Field("currentSpriteResource", &JigsawActivePart::currentSpriteResource)
        .Field("isAttached", &JigsawActivePart::isAttached)
        .Field("readyToAttachCooldown", &JigsawActivePart::readyToAttachCooldown);
    registry.Add<JigsawPlaceholder>("JigsawPlaceholder").Field("pieceType", &JigsawPlaceholder::pieceType);

    registry.Enum<ForestHarvestGameScript::GameState>(
        "ForestHarvestGameScript.GameState",
        {{"HARVEST_RUBBLE", 0}, {"RETURN_TO_START_1", 1}, {"MOVE_HOUSE_PARTS", 2}, {"SHOW_COMPLETED_HOUSE", 3}, {"FINISHED", 4}});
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
    registry.Add<TruckLevelScript>("TruckLevelScript")
        .Field("sweepSounds", &TruckLevelScript::sweepSounds)
        .Field("collisionForceRubble", &TruckLevelScript::collisionForceRubble)
        .Field("collisionForceHouseParts", &TruckLevelScript::collisionForceHouseParts);
    registry.Add<ForestHarvestPitTrigger>("ForestHarvestPitTrigger")
        .Field("dropToPitSound", &ForestHarvestPitTrigger::dropToPitSound);
    registry.Add<ForestHarvestHousePartsTrigger>("ForestHarvestHousePartsTrigger")
        .Field("housePartCollectedSound", &ForestHarvestHousePartsTrigger::housePartCollectedSound);
    registry.Add<ForestHarvestReturnToPositionTrigger>("ForestHarvestReturnToPositionTrigger");
}

}  // namespace game
