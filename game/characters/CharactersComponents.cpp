// Registers the characters components for scene data.
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "game/characters/AppearEffectScript.h"
#include "game/characters/ClockBearScript.h"
#include "game/characters/RoosterScript.h"
#include "game/characters/AxisWanderBehavior.h"
#include "game/characters/BasicCharacterHideSpot.h"
#include "game/characters/CharacterScript.h"
#include "game/characters/CharacterTapReaction.h"
#include "game/characters/EatRegionTriggerBehavior.h"
#include "game/characters/FaceMovementDirection.h"
#include "game/characters/FeedingBehavior.h"
#include "game/characters/FishBehavior.h"
#include "game/characters/FoodPileScript.h"
#include "game/characters/OwlBehavior.h"
#include "game/characters/RestingCharacterScript.h"
#include "game/characters/SeasonalVisitor.h"
#include "game/characters/ShyCharacterScript.h"
#include "game/characters/WalkingBehavior.h"
#include "game/characters/BaseMovementBehavior.h"
#include "game/characters/CharacterMenuScript.h"
#include "game/characters/FloatingMoodIndicator.h"
#include "game/characters/FlyingCharacterBehavior.h"
#include "game/characters/HideableCharacterBehavior.h"
#include "game/characters/HidingCharacterManager.h"
#include "game/characters/MenuButtonScript.h"
#include "game/characters/Mood.h"
#include "game/characters/MoodIndicatorScript.h"
#include "game/characters/SleepingBehavior.h"
#include "game/characters/SmallFlyScript.h"
#include "game/characters/CompositeMovement.h"
#include "game/characters/FollowAxisScript.h"
#include "game/characters/LinearMovement.h"
#include "game/world/OrbitScript.h"
#include "game/characters/PonyBehavior.h"
#include "game/characters/SineMovement.h"
#include "game/characters/HiddenAtStartBehavior.h"
#include "game/characters/ShyFlyBehavior.h"
#include "game/characters/ShyFlyCharacterScript.h"
#include "game/characters/WormHeadBehavior.h"

namespace game {

void RegisterCharactersComponents(engine::ComponentRegistry& registry) {
    registry.Add<CompositeMovement>("CompositeMovement");
    const auto* base = &registry.Add<BaseMovementBehavior>("BaseMovementBehavior").info();
    registry.Add<LinearMovement>("LinearMovement")
        .Base(base)
        .Field("speedX", &LinearMovement::speedX)
        .Field("speedY", &LinearMovement::speedY)
        .Field("repeat", &LinearMovement::repeat);
    registry.Add<SineMovement>("SineMovement")
        .Base(base)
        .Field("radialSpeedX", &SineMovement::radialSpeedX)
        .Field("radialSpeedY", &SineMovement::radialSpeedY)
        .Field("radialSpeedRotation", &SineMovement::radialSpeedRotation)
        .Field("offsetX", &SineMovement::offsetX)
        .Field("offsetY", &SineMovement::offsetY)
        .Field("offsetDeg", &SineMovement::offsetDeg)
        .Field("initialPhase", &SineMovement::initialPhase)
        .Field("randomInitialPhase", &SineMovement::randomInitialPhase)
        .Field("useAbsValues", &SineMovement::useAbsValues);
    registry.Add<OrbitScript>("OrbitScript")
        .Field("orbitRadius", &OrbitScript::orbitRadius)
        .Field("orbitClockwise", &OrbitScript::orbitClockwise)
        .Field("anchorX", &OrbitScript::anchorX)
        .Field("anchorY", &OrbitScript::anchorY)
        .Method("setOrbitDegrees", &OrbitScript::setOrbitDegrees);
    registry.Add<FollowAxisScript>("FollowAxisScript")
        .Field("followedTransform", &FollowAxisScript::followedTransform)
        .Field("followX", &FollowAxisScript::followX)
        .Field("followY", &FollowAxisScript::followY)
        .Field("followWithScale", &FollowAxisScript::followWithScale)
        .Field("followAfterFrame", &FollowAxisScript::followAfterFrame);
    registry.Add<AppearEffectScript>("AppearEffectScript")
        .Field("appearDelay", &AppearEffectScript::appearDelay)
        .Field("appearDuration", &AppearEffectScript::appearDuration)
        .Field("appearSound", &AppearEffectScript::appearSound)
        .Field("appearSoundVolume", &AppearEffectScript::appearSoundVolume);
    registry.Enum<PonyBehavior::State>("PonyBehavior.State",
                                       {{"IDLE", 0}, {"WALKING", 1}, {"WALKING_BACKWARDS", 2}, {"RUNNING", 3},
                                        {"EATING", 4}, {"REACTION_HAPPY_1", 5}, {"REACTION_HAPPY_2", 6}});
    registry.Add<PonyBehavior>("PonyBehavior")
        .Field("stepAudioClips", &PonyBehavior::stepAudioClips)
        .Field("doubleStepClip", &PonyBehavior::doubleStepClip)
        .Field("footStepSource", &PonyBehavior::footStepSource)
        .Field("minimumPositionIndicator", &PonyBehavior::minimumPositionIndicator)
        .Field("maximumPositionIndicator", &PonyBehavior::maximumPositionIndicator)
        .Field("footStepCount", &PonyBehavior::footStepCount)
        .Field("_state", &PonyBehavior::_state)
        .Field("velocityX", &PonyBehavior::velocityX)
        .Field("walkingAnimationTimeScale", &PonyBehavior::walkingAnimationTimeScale)
        .Field("tapCoolDown", &PonyBehavior::tapCoolDown)
        .Field("indicatorBubble", &PonyBehavior::indicatorBubble)
        .Field("floatingIndicatorTemplate", &PonyBehavior::floatingIndicatorTemplate)
        .Field("eatRegionTrigger", &PonyBehavior::eatRegionTrigger);
    registry.Add<WormHeadBehavior>("WormHeadBehavior");

    registry.Add<ShyFlyCharacterScript>("ShyFlyCharacterScript")
        .Field("bounceClip", &ShyFlyCharacterScript::bounceClip)
        .Field("dragBeginClip", &ShyFlyCharacterScript::dragBeginClip)
        .Field("dragLoopClip", &ShyFlyCharacterScript::dragLoopClip)
        .Field("IsCaptured", &ShyFlyCharacterScript::IsCaptured);

    registry.Enum<Mood::SpriteType>(
        "Mood.SpriteType",
        {{"LOVE", 0}, {"WATER_DROP", 1}, {"HUNGRY", 2}, {"TAP_ME", 3}, {"WATER_ME", 4}, {"NO_WATER", 5},
         {"SLEEPING", 6}, {"NOTICE", 7}, {"APPLE", 8}, {"CARROT", 9}, {"RASPBERRY", 10}, {"MUSIC_01", 11},
         {"MUSIC_02", 12}, {"MUSIC_03", 13}, {"SNOWMAN_HEAD", 14}, {"STAR", 15}, {"NONE", 16}});
    registry.Enum<MoodIndicatorScript::State>(
        "MoodIndicatorScript.State", {{"GONE", 0}, {"VISIBLE", 1}, {"APPEARING", 2}, {"DISAPPEARING", 3}});
    registry.Add<MoodIndicatorScript>("MoodIndicatorScript")
        .Field("sprite", &MoodIndicatorScript::sprite)
        .Field("iconObjectY", &MoodIndicatorScript::iconObjectY)
        .Field("state", &MoodIndicatorScript::state)
        .Field("initialScale", &MoodIndicatorScript::initialScale);
    registry.Add<FloatingMoodIndicator>("FloatingMoodIndicator")
        .Field("appearTime", &FloatingMoodIndicator::appearTime)
        .Field("appearX", &FloatingMoodIndicator::appearX);
    registry.Add<FlyingCharacterBehavior>("FlyingCharacterBehavior")
        .Field("wanderArea", &FlyingCharacterBehavior::wanderArea)
        .Field("isWandering", &FlyingCharacterBehavior::isWandering);
    registry.Enum<SleepingBehavior::SleepingDayPhase>("SleepingBehavior.SleepingDayPhase",
                                                      {{"DAY", 0}, {"NIGHT", 1}});
    registry.Add<SleepingBehavior>("SleepingBehavior")
        .Field("sleepingDayPhase", &SleepingBehavior::sleepingDayPhase)
        .Field("moodIndicator", &SleepingBehavior::moodIndicator)
        .Field("isSleeping", &SleepingBehavior::isSleeping);
    registry.Add<HideableCharacterBehavior>("HideableCharacterBehavior");
    registry.Add<SmallFlyScript>("SmallFlyScript")
        .Field("shortBuzzSound", &SmallFlyScript::shortBuzzSound)
        .Field("tappedSound", &SmallFlyScript::tappedSound)
        .Field("eatenSound", &SmallFlyScript::eatenSound)
        .Field("IsEaten", &SmallFlyScript::IsEaten);
    registry.Enum<CharacterMenuScript::Button>("CharacterMenuScript.Button", {{"HEART", 0}, {"_COUNT", 1}});
    registry.Add<CharacterMenuScript>("CharacterMenuScript")
        .Field("buttonTemplate", &CharacterMenuScript::buttonTemplate)
        .Field("menuButtonConfig", &CharacterMenuScript::menuButtonConfig)
        .Field("menuRadius", &CharacterMenuScript::menuRadius)
        .Field("isHidden", &CharacterMenuScript::isHidden)
        .Method("ShowAnimated", &CharacterMenuScript::ShowAnimated)
        .Method("HideAnimated", &CharacterMenuScript::HideAnimated)
        .Method("Toggle", &CharacterMenuScript::Toggle);
    registry.Add<MenuButtonScript>("MenuButtonScript").Field("buttonId", &MenuButtonScript::buttonId);
    registry.Enum<IMovingBehaviorState>("IMovingBehaviorState",
                                        {{"STATIONARY", 0}, {"MOVING_TOWARDS", 1}, {"WANDERING", 2}});
    registry.Add<WalkingBehavior>("WalkingBehavior")
        .Field("wanderArea", &WalkingBehavior::wanderArea)
        .Field("initiallyWandering", &WalkingBehavior::initiallyWandering)
        .Field("isWandering", &WalkingBehavior::isWandering);
    registry.Add<AxisWanderBehavior>("AxisWanderBehavior")
        .Field("maxWanderX", &AxisWanderBehavior::maxWanderX)
        .Field("maxWanderY", &AxisWanderBehavior::maxWanderY)
        .Field("wanderInterval", &AxisWanderBehavior::wanderInterval);
    registry.Enum<FeedingBehavior::FeedState>("FeedingBehavior.FeedState",
                                              {{"NORMAL", 0}, {"THIRSTY", 1}, {"HUNGRY", 2}});
    registry.Enum<FeedingBehavior::MovingState>(
        "FeedingBehavior.MovingState",
        {{"NONE", 0}, {"MOVING_TO_DRINK", 1}, {"MOVING_TO_EAT", 2}, {"DRINKING", 3}, {"EATING", 4}});
    registry.Add<FeedingBehavior>("FeedingBehavior")
        .Field("currentFeedState", &FeedingBehavior::currentFeedState)
        .Field("movingState", &FeedingBehavior::movingState)
        .Field("naturalDirection", &FeedingBehavior::naturalDirection)
        .Field("biteInterval", &FeedingBehavior::biteInterval)
        .Field("drinkSeconds", &FeedingBehavior::drinkSeconds)
        .Field("needAgainSeconds", &FeedingBehavior::needAgainSeconds);
    registry.Add<EatRegionTriggerBehavior>("EatRegionTriggerBehavior");
    registry.Add<FoodPileScript>("FoodPileScript")
        .Field("bites", &FoodPileScript::bites)
        .Field("regrowSeconds", &FoodPileScript::regrowSeconds)
        .Field("bitesLeft", &FoodPileScript::bitesLeft)
        .Field("isGrowing", &FoodPileScript::isGrowing);
    registry.Add<OwlBehavior>("OwlBehavior")
        .Field("moodIndicator", &OwlBehavior::moodIndicator)
        .Field("onWakeUpFlyHeight", &OwlBehavior::onWakeUpFlyHeight);
    registry.Add<HidingCharacterManager>("HidingCharacterManager")
        .Field("foregroundObjectContainer", &HidingCharacterManager::foregroundObjectContainer)
        .Field("shyFlyTemplate", &HidingCharacterManager::shyFlyTemplate)
        .Field("flyAwayBounds", &HidingCharacterManager::flyAwayBounds);
    registry.Add<BasicCharacterHideSpot>("BasicCharacterHideSpot")
        .Field("hidePosition", &BasicCharacterHideSpot::hidePosition)
        .Field("maxCharactersInHiding", &BasicCharacterHideSpot::maxCharactersInHiding);
    registry.Enum<CharacterScript::CharacterMood>(
        "CharacterScript.CharacterMood", {{"NONE", 0}, {"LOVE", 1}, {"THIRSTY", 2}, {"HUNGRY", 3}, {"TIRED", 4}});
    registry.Add<CharacterScript>("CharacterScript")
        .Field("menuTemplate", &CharacterScript::menuTemplate)
        .Field("bubbleTemplate", &CharacterScript::bubbleTemplate)
        .Field("oldMood", &CharacterScript::oldMood);
    registry.Add<RestingCharacterScript>("RestingCharacterScript");
    registry.Add<FaceMovementDirection>("FaceMovementDirection")
        .Field("naturalDirection", &FaceMovementDirection::naturalDirection)
        .Field("minimumStep", &FaceMovementDirection::minimumStep);
    registry.Add<SeasonalVisitor>("SeasonalVisitor")
        .Field("awayInWinter", &SeasonalVisitor::awayInWinter)
        .Field("awayAtNight", &SeasonalVisitor::awayAtNight)
        .Field("isAway", &SeasonalVisitor::isAway);
    registry.Add<ShyCharacterScript>("ShyCharacterScript")
        .Field("hopDistance", &ShyCharacterScript::hopDistance)
        .Field("stayOutSeconds", &ShyCharacterScript::stayOutSeconds)
        .Field("isHidden", &ShyCharacterScript::isHidden)
        .Field("timesFound", &ShyCharacterScript::timesFound);
    registry.Add<CharacterTapReaction>("CharacterTapReaction")
        .Field("reactionAnimation", &CharacterTapReaction::reactionAnimation)
        .Field("reactionTrack", &CharacterTapReaction::reactionTrack)
        .Field("audioSource", &CharacterTapReaction::audioSource)
        .Field("moodIndicator", &CharacterTapReaction::moodIndicator)
        .Field("mood", &CharacterTapReaction::mood)
        .Field("moodSeconds", &CharacterTapReaction::moodSeconds)
        .Field("toggleMenu", &CharacterTapReaction::toggleMenu)
        .Field("onlyWhileSleeping", &CharacterTapReaction::onlyWhileSleeping)
        .Field("tapCount", &CharacterTapReaction::tapCount);

    registry.Enum<ShyFlyBehavior::State>("ShyFlyBehavior.State",
                                         {{"HIDING", 0}, {"RUNNING_AWAY", 1}, {"CATCHED", 2}, {"IDLE", 3}});
    registry.Enum<ShyFlyBehavior::Skin>("ShyFlyBehavior.Skin", {{"BLACK", 0}, {"BLUE", 1}, {"RED", 2}, {"GREEN", 3}});
    registry.Add<ShyFlyBehavior>("ShyFlyBehavior")
        .Field("flyAwayBounds", &ShyFlyBehavior::flyAwayBounds)
        .Field("menuTemplate", &ShyFlyBehavior::menuTemplate)
        .Field("moodIndicator", &ShyFlyBehavior::moodIndicator)
        .Field("state", &ShyFlyBehavior::state);
    registry.Add<HiddenAtStartBehavior>("HiddenAtStartBehavior").Field("hideSpot", &HiddenAtStartBehavior::hideSpot);
    // --- the pond's fish ----------------------------------------------------------------------
    registry.Add<FishBehavior>("FishBehavior")
        .Field("maxMoveX", &FishBehavior::maxMoveX)
        .Field("floatingIndicatorTemplate", &FishBehavior::floatingIndicatorTemplate)
        .Field("waterSurfaceHeightFraction", &FishBehavior::waterSurfaceHeightFraction)
        .Method("Jump", static_cast<void (FishBehavior::*)()>(&FishBehavior::Jump));
    // --- the rooster of the wood -----------------------------------------------------------------
    registry.Add<RoosterScript>("RoosterScript")
        .Field("roosterSound", &RoosterScript::roosterSound)
        .Field("snoringSound", &RoosterScript::snoringSound);
    registry.Add<ClockBearScript>("ClockBearScript")
        .Field("numberHeightAbove", &ClockBearScript::numberHeightAbove)
        .Field("hmmSound", &ClockBearScript::hmmSound)
        .Field("hourChangedSound", &ClockBearScript::hourChangedSound)
        .Field("numberIndicatorTemplate", &ClockBearScript::numberIndicatorTemplate)
        .Field("currentHour", &ClockBearScript::currentHour)
        .Field("lastShownNumber", &ClockBearScript::lastShownNumber);
}

}  // namespace game
