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

namespace {

// The eleven controllers are added by name, and only three of them carry a field, a sound each.
// The type is a template argument and the name a separate string, so the compiler can't notice
// when the two disagree: Add<ForestScene>("ForestHarvestScene") would build. Keep both the same
// when copying a line.
void RegisterActivitySceneControllers(engine::ComponentRegistry& registry) {
    registry.Add<AnimalLifeScene>("AnimalLifeScene");
    registry.Add<FallActivityScene>("FallActivityScene");
    registry.Add<SpringActivityScene>("SpringActivityScene");
    // The member is completedSound here but completionSound in WormActivityScene and
    // TreeFriendScene. FIELD takes the identifier as the class declares it, so the spellings are
    // not interchangeable.
    registry.Add<WinterActivityScene>("WinterActivityScene")
        .Field(FIELD(WinterActivityScene, completedSound));
    registry.Add<WormActivityScene>("WormActivityScene")
        .Field(FIELD(WormActivityScene, completionSound));
    registry.Add<WaterActivityScene>("WaterActivityScene");
    registry.Add<ForestHarvestScene>("ForestHarvestScene");
    registry.Add<ForestScene>("ForestScene");
    registry.Add<NightActivityScene>("NightActivityScene");
    registry.Add<ShyFlyScene>("ShyFlyScene");
    registry.Add<TreeFriendScene>("TreeFriendScene")
        .Field(FIELD(TreeFriendScene, completionSound));
}

// Covers two separate games that both deal with water. WaterActivityGame is not
// WaterActivityScene, which is added with the scene controllers; the two names need to stay
// distinct.
void RegisterWateringGame(engine::ComponentRegistry& registry) {
    // Each Field call works on the result of the one before, so the whole block is one statement
    // that ends at the semicolon. A semicolon left behind in the middle when adding a field cuts
    // the chain, and the next line no longer compiles.
    registry.Add<WateringGameScript>("WateringGameScript")
        .Field(FIELD(WateringGameScript, wateringCan))
        .Field(FIELD(WateringGameScript, wateringMusic))
        .Field(FIELD(WateringGameScript, waterParticleTrigger))
        .Field(FIELD(WateringGameScript, popupSound))
        .Field(FIELD(WateringGameScript, successSound))
        .Field(FIELD(WateringGameScript, completedSound))
        .Field(FIELD(WateringGameScript, yaySound))
        .Field(FIELD(WateringGameScript, maxWaterParticlesNeeded));
    // The list holds references such as smallFlyTemplate and smallFlyContainer next to a plain
    // position, currentFlyIndex. All are registered in the same way, so the registration itself
    // doesn't tell a setting from a value that belongs to the course of the game.
    registry.Add<WaterActivityGame>("WaterActivityGame")
        .Field(FIELD(WaterActivityGame, smallFlyTemplate))
        .Field(FIELD(WaterActivityGame, smallFlyContainer))
        .Field(FIELD(WaterActivityGame, smallFlyArea))
        .Field(FIELD(WaterActivityGame, fishBehavior))
        .Field(FIELD(WaterActivityGame, completionMusic))
        .Field(FIELD(WaterActivityGame, currentFlyIndex));
}

// The jigsaw needs two enums and three components. Each enum is registered just ahead of the first
// component listed after it, and that order is worth keeping when another enum is added.
void RegisterJigsawGame(engine::ComponentRegistry& registry) {
    // A nested enum is registered under its class name and a dot, not the C++ "::". The numbers
    // are plain literals that nothing compares with JigsawGame::Type, so they must be changed by
    // hand together with the enumerators. For example "FALL" stands for 2; a season put before it
    // in the C++ enum would make 2 mean another one, without any compile error.
    registry.Enum<JigsawGame::Type>("JigsawGame.Type",
                                    {{"SPRING", 0}, {"SUMMER", 1}, {"FALL", 2}, {"WINTER", 3}});
    registry.Add<JigsawGame>("JigsawGame")
        .Field(FIELD(JigsawGame, randomRotation))
        .Field(FIELD(JigsawGame, shufflePositions))
        .Field(FIELD(JigsawGame, jigsawType))
        .Field(FIELD(JigsawGame, piecesInPlaceholders))
        .Field(FIELD(JigsawGame, piecesAttached));
    // This enum belongs to no class, so its name has no prefix. The numbers run row by row: the
    // top pair is 0 and 1, the bottom pair 2 and 3, so "BOTTOM_LEFT" is 2 and not 1.
    registry.Enum<JigsawPiece>("JigsawPiece",
                               {{"TOP_LEFT", 0}, {"TOP_RIGHT", 1}, {"BOTTOM_LEFT", 2}, {"BOTTOM_RIGHT", 3}});
    // Besides the piece and its sounds, the fields include isAttached and readyToAttachCooldown,
    // which describe a moment of play. Removing one as mere bookkeeping would also take it away
    // from whatever reads components through the registry.
    registry.Add<JigsawActivePart>("JigsawActivePart")
        .Field(FIELD(JigsawActivePart, pieceType))
        .Field(FIELD(JigsawActivePart, readyToAttachClip))
        .Field(FIELD(JigsawActivePart, attachClip))
        .Field(FIELD(JigsawActivePart, draggableRigidBody))
        .Field(FIELD(JigsawActivePart, currentSpriteResource))
        .Field(FIELD(JigsawActivePart, isAttached))
        .Field(FIELD(JigsawActivePart, readyToAttachCooldown));
    // The placeholder has a pieceType of its own, registered apart from the one in
    // JigsawActivePart. A change to the piece names above has to make sense for both ends of the
    // match.
    registry.Add<JigsawPlaceholder>("JigsawPlaceholder").Field(FIELD(JigsawPlaceholder, pieceType));
}

// Registers the harvest game, the truck with its horn and level, and the three triggers. They are
// separate component types, so adding a field to the game script does nothing for the truck or the
// triggers.
void RegisterForestHarvestGame(engine::ComponentRegistry& registry) {
    // Five states are numbered 0 to 4 in the order listed. A state inserted after
    // "RETURN_TO_START_1" would take 2 and push "MOVE_HOUSE_PARTS" to 3, so every later pair has
    // to be renumbered together with the C++ enum.
    registry.Enum<ForestHarvestGameScript::GameState>(
        "ForestHarvestGameScript.GameState",
        {{"HARVEST_RUBBLE", 0}, {"RETURN_TO_START_1", 1}, {"MOVE_HOUSE_PARTS", 2}, {"SHOW_COMPLETED_HOUSE", 3}, {"FINISHED", 4}});
    // Collections, templates, arrows, sounds and progress values share this one list. houseParts,
    // housePartsTemplate, collectableHouseParts and collectedHouseParts are four different
    // members, so check the exact name before editing one of them.
    registry.Add<ForestHarvestGameScript>("ForestHarvestGameScript")
        .Field(FIELD(ForestHarvestGameScript, gameState))
        .Field(FIELD(ForestHarvestGameScript, harvestableRubbleCount))
        .Field(FIELD(ForestHarvestGameScript, collectableHouseParts))
        .Field(FIELD(ForestHarvestGameScript, houseParticleEffect))
        .Field(FIELD(ForestHarvestGameScript, truckScript))
        .Field(FIELD(ForestHarvestGameScript, initialTruckPosition))
        .Field(FIELD(ForestHarvestGameScript, harvestedTrees))
        .Field(FIELD(ForestHarvestGameScript, collectedHouseParts))
        .Field(FIELD(ForestHarvestGameScript, housePartsTemplate))
        .Field(FIELD(ForestHarvestGameScript, completedHouseTemplate))
        .Field(FIELD(ForestHarvestGameScript, houseParts))
        .Field(FIELD(ForestHarvestGameScript, harvestablesToPitArrow))
        .Field(FIELD(ForestHarvestGameScript, returnToInitPositionArrow))
        .Field(FIELD(ForestHarvestGameScript, moveToRightArrow))
        .Field(FIELD(ForestHarvestGameScript, arrowNativeScale))
        .Field(FIELD(ForestHarvestGameScript, houseAppearSound))
        .Field(FIELD(ForestHarvestGameScript, finishedFanfareSound))
        .Field(FIELD(ForestHarvestGameScript, fellToPitSound))
        .Field(FIELD(ForestHarvestGameScript, phaseCompletedSound))
        .Field(FIELD(ForestHarvestGameScript, houseAppearCheerSound))
        .Field(FIELD(ForestHarvestGameScript, houseConstructionSounds));
    registry.Add<TruckScript>("TruckScript")
        .Field(FIELD(TruckScript, hull))
        .Field(FIELD(TruckScript, wheels))
        .Field(FIELD(TruckScript, constantAngularVelocity))
        .Field(FIELD(TruckScript, engineRunningSound))
        .Field(FIELD(TruckScript, reverseBeepingSound));
    registry.Add<TruckHorn>("TruckHorn").Field(FIELD(TruckHorn, horn));
    // Rubble and house parts have separate collision forces, so tuning one leaves the other as it
    // is.
    registry.Add<TruckLevelScript>("TruckLevelScript")
        .Field(FIELD(TruckLevelScript, sweepSounds))
        .Field(FIELD(TruckLevelScript, collisionForceRubble))
        .Field(FIELD(TruckLevelScript, collisionForceHouseParts));
    // The pit trigger's dropToPitSound and the game script's fellToPitSound are members of
    // different classes; setting one does not set the other.
    registry.Add<ForestHarvestPitTrigger>("ForestHarvestPitTrigger")
        .Field(FIELD(ForestHarvestPitTrigger, dropToPitSound));
    registry.Add<ForestHarvestHousePartsTrigger>("ForestHarvestHousePartsTrigger")
        .Field(FIELD(ForestHarvestHousePartsTrigger, housePartCollectedSound));
    // This trigger is added by name alone. A tunable member given to the class later needs its own
    // Field call here before the registry knows of it.
    registry.Add<ForestHarvestReturnToPositionTrigger>("ForestHarvestReturnToPositionTrigger");
}

// The game and its mushrooms are registered as two types. PonyGame keeps the two colliders and the
// completion values, while the tap sounds and the mood template belong to PonyGameMushroom.
void RegisterPonyGame(engine::ComponentRegistry& registry) {
    registry.Add<PonyGame>("PonyGame")
        .Field(FIELD(PonyGame, ponyCollider))
        .Field(FIELD(PonyGame, goalCollider))
        .Field(FIELD(PonyGame, completedSound))
        .Field(FIELD(PonyGame, frameCount))
        .Field(FIELD(PonyGame, completionTriggered));
    registry.Add<PonyGameMushroom>("PonyGameMushroom")
        .Field(FIELD(PonyGameMushroom, floatingMoodTemplate))
        .Field(FIELD(PonyGameMushroom, tapSounds));
}

void RegisterMushroomBasketGame(engine::ComponentRegistry& registry) {
    // MaxMushroomCount and CurrentMushroomMaxCount start with a capital, unlike mushroomCount. C++
    // names are case sensitive, so these entries have to follow the class and not the usual style.
    // The three counts are distinct members.
    registry.Add<MushroomBasketGame>("MushroomBasketGame")
        .Field(FIELD(MushroomBasketGame, mushroomBasket))
        .Field(FIELD(MushroomBasketGame, mushroomTemplate))
        .Field(FIELD(MushroomBasketGame, mushroomSpawnArea))
        .Field(FIELD(MushroomBasketGame, sceneCompletedSound))
        .Field(FIELD(MushroomBasketGame, MaxMushroomCount))
        .Field(FIELD(MushroomBasketGame, CurrentMushroomMaxCount))
        .Field(FIELD(MushroomBasketGame, mushroomCount))
        .Field(FIELD(MushroomBasketGame, availablePositions));
}

// The parts of the snowman refer to one another by matching names: headJoint, leftArmJoint and
// rightArmJoint appear in both SnowballScript and SnowmanScript. They are independent members
// registered once per class, so a rename in one class leaves the other's entry alone.
void RegisterSnowmanBuilding(engine::ComponentRegistry& registry) {
    // Only three states exist here, 0 to 2. As with the other enums, the numbers are literals and
    // have to follow SnowballScript::State by hand.
    registry.Enum<SnowballScript::State>("SnowballScript.State",
                                         {{"ROLLING_BASE", 0}, {"ROLLING_COMPLETE", 1}, {"DONE", 2}});
    // The joints are listed left then right, the arm triggers right then left. Each entry names
    // its own member, so the different order does not swap the sides.
    registry.Add<SnowballScript>("SnowballScript")
        .Field(FIELD(SnowballScript, rollingSound))
        .Field(FIELD(SnowballScript, snowballRolledSound))
        .Field(FIELD(SnowballScript, wheeSound))
        .Field(FIELD(SnowballScript, headJoint))
        .Field(FIELD(SnowballScript, leftArmJoint))
        .Field(FIELD(SnowballScript, rightArmJoint))
        .Field(FIELD(SnowballScript, headInsertTrigger))
        .Field(FIELD(SnowballScript, rightArmTrigger))
        .Field(FIELD(SnowballScript, leftArmTrigger))
        .Field(FIELD(SnowballScript, state))
        .Field(FIELD(SnowballScript, isRollingAllowed))
        .Field(FIELD(SnowballScript, isDraggingOtherBody))
        .Field(FIELD(SnowballScript, distanceTraveled));
    registry.Add<SnowmanScript>("SnowmanScript")
        .Field(FIELD(SnowmanScript, snowball))
        .Field(FIELD(SnowmanScript, otherSnowmanParts))
        .Field(FIELD(SnowmanScript, moodIndicator))
        .Field(FIELD(SnowmanScript, headJoint))
        .Field(FIELD(SnowmanScript, leftArmJoint))
        .Field(FIELD(SnowmanScript, rightArmJoint))
        .Field(FIELD(SnowmanScript, reactionSound));
    registry.Add<SnowmanHeadScript>("SnowmanHeadScript")
        .Field(FIELD(SnowmanHeadScript, snowballScript))
        .Field(FIELD(SnowmanHeadScript, prepareToAttachSound))
        .Field(FIELD(SnowmanHeadScript, attachSound));
    // The side is stored by name, with "LEFT_ARM" as 0 and "RIGHT_ARM" as 1. Swapping the numbers
    // here without the C++ enum would turn each arm into the other.
    registry.Enum<SnowmanArmScript::ArmSide>("SnowmanArmScript.ArmSide", {{"LEFT_ARM", 0}, {"RIGHT_ARM", 1}});
    registry.Add<SnowmanArmScript>("SnowmanArmScript")
        .Field(FIELD(SnowmanArmScript, armSide))
        .Field(FIELD(SnowmanArmScript, prepareToAttachSound))
        .Field(FIELD(SnowmanArmScript, attachSound))
        .Field(FIELD(SnowmanArmScript, IsAttached));
    // These two are registered without fields, so their names are all that this code gives the
    // registry.
    registry.Add<SnowballConstructScript>("SnowballConstructScript");
    registry.Add<SnowmanBuildingGame>("SnowmanBuildingGame");
}

// The four types form a chain from the game, through a constellation and its slots, to the star
// that is moved. Sounds are split along it: attaching belongs to the slot, while tapping, falling,
// hitting and disappearing belong to the star.
void RegisterStarConstellations(engine::ComponentRegistry& registry) {
    registry.Add<StarConstellationGame>("StarConstellationGame")
        .Field(FIELD(StarConstellationGame, containerObject))
        .Field(FIELD(StarConstellationGame, constellationTemplates))
        .Field(FIELD(StarConstellationGame, level))
        .Field(FIELD(StarConstellationGame, finishedSound));
    registry.Add<StarConstellationScript>("StarConstellationScript")
        .Field(FIELD(StarConstellationScript, lineTemplate))
        .Field(FIELD(StarConstellationScript, isCompleted));
    registry.Add<StarSlotScript>("StarSlotScript")
        .Field(FIELD(StarSlotScript, orderNumber))
        .Field(FIELD(StarSlotScript, readyToAttachSound))
        .Field(FIELD(StarSlotScript, attachedSound))
        .Field(FIELD(StarSlotScript, tapCooldown));
    // IsAttached is capitalised here and in SnowmanArmScript, but JigsawActivePart has isAttached.
    // Copying an entry between these blocks needs the case checked.
    registry.Add<StarPropScript>("StarPropScript")
        .Field(FIELD(StarPropScript, tapSound))
        .Field(FIELD(StarPropScript, fallSound))
        .Field(FIELD(StarPropScript, hitSound))
        .Field(FIELD(StarPropScript, disappearSound))
        .Field(FIELD(StarPropScript, originalScale))
        .Field(FIELD(StarPropScript, IsAttached));
}

// RoosterGame has a fireflyTemplate and a starTemplate, and the firefly and star games each have a
// template of the same name. The shared name makes no link between them: each class's member is
// registered separately.
void RegisterRoosterEvening(engine::ComponentRegistry& registry) {
    registry.Add<RoosterGame>("RoosterGame")
        .Field(FIELD(RoosterGame, worldTimeChangedAudio))
        .Field(FIELD(RoosterGame, sceneCompletedMusic))
        .Field(FIELD(RoosterGame, fireflyTemplate))
        .Field(FIELD(RoosterGame, starTemplate))
        .Field(FIELD(RoosterGame, dayTime))
        .Field(FIELD(RoosterGame, roundsPlayed));
    registry.Add<RoosterFireflyGame>("RoosterFireflyGame")
        .Field(FIELD(RoosterFireflyGame, fireflyTemplate))
        .Field(FIELD(RoosterFireflyGame, fireflyContainer))
        .Field(FIELD(RoosterFireflyGame, firefliesPerRound))
        .Field(FIELD(RoosterFireflyGame, currentRound));
    // The round is currentRoundNumber here but currentRound in RoosterFireflyGame, and the amount
    // is starCountPerRound against firefliesPerRound. The two games look parallel, yet their
    // entries can't be copied across unchanged.
    registry.Add<RoosterStarGame>("RoosterStarGame")
        .Field(FIELD(RoosterStarGame, starTemplate))
        .Field(FIELD(RoosterStarGame, starCountPerRound))
        .Field(FIELD(RoosterStarGame, spawnArea))
        .Field(FIELD(RoosterStarGame, starContainer))
        .Field(FIELD(RoosterStarGame, targetScale))
        .Field(FIELD(RoosterStarGame, currentRoundNumber));
    registry.Add<RoosterGameFirefly>("RoosterGameFirefly")
        .Field(FIELD(RoosterGameFirefly, moodIndicator))
        .Field(FIELD(RoosterGameFirefly, disappearEffect))
        .Field(FIELD(RoosterGameFirefly, IsTapped))
        .Field(FIELD(RoosterGameFirefly, normalSpeedX));
    registry.Add<RoosterGameStar>("RoosterGameStar")
        .Field(FIELD(RoosterGameStar, disappearEffect))
        .Field(FIELD(RoosterGameStar, tapAudioClips))
        .Field(FIELD(RoosterGameStar, IsTapped));
    registry.Add<RoosterMinigameCharacter>("RoosterMinigameCharacter")
        .Field(FIELD(RoosterMinigameCharacter, jumpingSound))
        .Field(FIELD(RoosterMinigameCharacter, lastCallTime));
    registry.Add<RoosterGameOrbitingBody>("RoosterGameOrbitingBody");
}

}  // namespace

// The one entry point of these registrations: the nine group functions sit in an unnamed namespace
// and can't be called from another source file. A new group therefore needs a call here, or its
// types stay unregistered. Headers from the characters, props and input folders are included
// above, but none of their classes gets an Add call in this file.
void RegisterActivitiesComponents(engine::ComponentRegistry& registry) {
    RegisterActivitySceneControllers(registry);
    RegisterWateringGame(registry);
    RegisterJigsawGame(registry);
    RegisterForestHarvestGame(registry);
    RegisterPonyGame(registry);
    RegisterMushroomBasketGame(registry);
    RegisterSnowmanBuilding(registry);
    RegisterStarConstellations(registry);
    RegisterRoosterEvening(registry);
}

}  // namespace game
