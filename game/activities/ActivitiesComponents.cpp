// Registers the activity scene controllers (and the jigsaw's data) for scene data.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/props/WateringCanScript.h"
#include "engine/data/ComponentRegistry.h"
#include "game/activities/AnimalLifeScene.h"
#include "game/activities/FallActivityScene.h"
#include "game/activities/ForestHarvestScene.h"
#include "game/activities/ForestScene.h"
#include "game/activities/JigsawGame.h"
#include "game/activities/MushroomBasketGame.h"
#include "game/activities/NightActivityScene.h"
#include "game/activities/ShyFlyScene.h"
#include "game/activities/SpringActivityScene.h"
#include "game/activities/TreeFriendScene.h"
#include "game/activities/WaterActivityScene.h"
#include "game/activities/WateringGameScript.h"
#include "game/activities/WinterActivityScene.h"
#include "game/activities/WormActivityScene.h"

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
    registry.Add<ForestHarvestScene>("ForestHarvestScene");
    registry.Add<ForestScene>("ForestScene");
    registry.Add<NightActivityScene>("NightActivityScene");
    registry.Add<ShyFlyScene>("ShyFlyScene");
    registry.Add<TreeFriendScene>("TreeFriendScene")
        .Field("completionSound", &TreeFriendScene::completionSound);

    registry.Enum<JigsawGame::Type>("JigsawGame.Type",
                                    {{"SPRING", 0}, {"SUMMER", 1}, {"FALL", 2}, {"WINTER", 3}});
    registry.Add<JigsawGame>("JigsawGame")
        .Field("jigsawType", &JigsawGame::jigsawType)
        .Method("ReportCompleted", &JigsawGame::ReportCompleted);

    registry.Add<MushroomBasketGame>("MushroomBasketGame")
        .Field("mushroomBasket", &MushroomBasketGame::mushroomBasket)
        .Field("mushroomTemplate", &MushroomBasketGame::mushroomTemplate)
        .Field("mushroomSpawnArea", &MushroomBasketGame::mushroomSpawnArea)
        .Field("sceneCompletedSound", &MushroomBasketGame::sceneCompletedSound)
        .Field("MaxMushroomCount", &MushroomBasketGame::MaxMushroomCount)
        .Field("CurrentMushroomMaxCount", &MushroomBasketGame::CurrentMushroomMaxCount)
        .Field("mushroomCount", &MushroomBasketGame::mushroomCount)
        .Field("availablePositions", &MushroomBasketGame::availablePositions);
}

}  // namespace game
