// Registers the activity scene controllers (and the jigsaw's data) for scene data.
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "game/activities/AnimalLifeScene.h"
#include "game/activities/FallActivityScene.h"
#include "game/activities/ForestHarvestScene.h"
#include "game/activities/ForestScene.h"
#include "game/activities/JigsawActivePart.h"
#include "game/activities/JigsawGame.h"
#include "game/activities/JigsawPlaceholder.h"
#include "game/activities/NightActivityScene.h"
#include "game/activities/ShyFlyScene.h"
#include "game/activities/SpringActivityScene.h"
#include "game/activities/TreeFriendScene.h"
#include "game/activities/WaterActivityScene.h"
#include "game/activities/WinterActivityScene.h"
#include "game/activities/WormActivityScene.h"
#include "game/input/DraggableRigidBody.h"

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
}

}  // namespace game
