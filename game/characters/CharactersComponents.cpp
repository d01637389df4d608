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

namespace {

// Each group function chains its calls on what Add returns. The text given to Add is the
// registered name and is separate from the C++ class name, so renaming a class alone leaves that
// text as it was. FIELD is given just the type and the member, with no text of its own, so a
// member's identifier matters beyond the code that uses it. The members named must be accessible
// from these free functions, which keeps private ones such as CharacterTapReaction's lastTapFrame_
// out.
void RegisterCharacterMotion(engine::ComponentRegistry& registry) {
    registry.Add<CompositeMovement>("CompositeMovement");
    // The address of this entry's info is handed to the two movers below, so this line must come
    // before them, and the info has to stay at that address while more types are added.
    // compositeMovement is not listed as a field, so this entry gives scene data no handle on it.
    const auto* base = &registry.Add<BaseMovementBehavior>("BaseMovementBehavior").info();
    registry.Add<LinearMovement>("LinearMovement")
        .Base(base)
        .Field(FIELD(LinearMovement, speedX))
        .Field(FIELD(LinearMovement, speedY))
        .Field(FIELD(LinearMovement, repeat));
    // Shares its base with LinearMovement, so the two can act together on one object that has a
    // CompositeMovement.
    registry.Add<SineMovement>("SineMovement")
        .Base(base)
        .Field(FIELD(SineMovement, radialSpeedX))
        .Field(FIELD(SineMovement, radialSpeedY))
        .Field(FIELD(SineMovement, radialSpeedRotation))
        .Field(FIELD(SineMovement, offsetX))
        .Field(FIELD(SineMovement, offsetY))
        .Field(FIELD(SineMovement, offsetDeg))
        .Field(FIELD(SineMovement, initialPhase))
        .Field(FIELD(SineMovement, randomInitialPhase))
        .Field(FIELD(SineMovement, useAbsValues));
    // Has no Base call, so nothing here links it to BaseMovementBehavior. The angle is offered as
    // a method and not as a field, so setting it runs setOrbitDegrees instead of writing a member
    // directly.
    registry.Add<OrbitScript>("OrbitScript")
        .Field(FIELD(OrbitScript, orbitRadius))
        .Field(FIELD(OrbitScript, orbitClockwise))
        .Field(FIELD(OrbitScript, anchorX))
        .Field(FIELD(OrbitScript, anchorY))
        .Method("setOrbitDegrees", &OrbitScript::setOrbitDegrees);
    registry.Add<FollowAxisScript>("FollowAxisScript")
        .Field(FIELD(FollowAxisScript, followedTransform))
        .Field(FIELD(FollowAxisScript, followX))
        .Field(FIELD(FollowAxisScript, followY))
        .Field(FIELD(FollowAxisScript, followWithScale))
        .Field(FIELD(FollowAxisScript, followAfterFrame));
    // The header's defaults describe an appearance with no delay, 0.3 seconds long, silent, at
    // volume 1. initialScale is public as well but is not listed, so it is set from code and not
    // through this entry.
    registry.Add<AppearEffectScript>("AppearEffectScript")
        .Field(FIELD(AppearEffectScript, appearDelay))
        .Field(FIELD(AppearEffectScript, appearDuration))
        .Field(FIELD(AppearEffectScript, appearSound))
        .Field(FIELD(AppearEffectScript, appearSoundVolume));
}

void RegisterPonyAndWorm(engine::ComponentRegistry& registry) {
    // The names and numbers are written out by hand, so nothing here keeps them in step with the
    // C++ enum. Whoever adds, removes or reorders a state has to change both places: were a new
    // state put in front of RUNNING in the enum alone, 3 would mean the new state in code and
    // still RUNNING in this table.
    registry.Enum<PonyBehavior::State>("PonyBehavior.State",
                                       {{"IDLE", 0}, {"WALKING", 1}, {"WALKING_BACKWARDS", 2}, {"RUNNING", 3},
                                        {"EATING", 4}, {"REACTION_HAPPY_1", 5}, {"REACTION_HAPPY_2", 6}});
    registry.Add<PonyBehavior>("PonyBehavior")
        .Field(FIELD(PonyBehavior, stepAudioClips))
        .Field(FIELD(PonyBehavior, doubleStepClip))
        .Field(FIELD(PonyBehavior, footStepSource))
        .Field(FIELD(PonyBehavior, minimumPositionIndicator))
        .Field(FIELD(PonyBehavior, maximumPositionIndicator))
        .Field(FIELD(PonyBehavior, footStepCount))
        .Field(FIELD(PonyBehavior, _state))
        .Field(FIELD(PonyBehavior, velocityX))
        .Field(FIELD(PonyBehavior, walkingAnimationTimeScale))
        .Field(FIELD(PonyBehavior, tapCoolDown))
        .Field(FIELD(PonyBehavior, indicatorBubble))
        .Field(FIELD(PonyBehavior, floatingIndicatorTemplate))
        .Field(FIELD(PonyBehavior, eatRegionTrigger));
    // Registered by name alone: the component can be named, but this entry offers nothing on it to
    // set. HideableCharacterBehavior, EatRegionTriggerBehavior and RestingCharacterScript are
    // handled the same way further down.
    registry.Add<WormHeadBehavior>("WormHeadBehavior");
}

void RegisterShyFlies(engine::ComponentRegistry& registry) {
    registry.Add<ShyFlyCharacterScript>("ShyFlyCharacterScript")
        .Field(FIELD(ShyFlyCharacterScript, bounceClip))
        .Field(FIELD(ShyFlyCharacterScript, dragBeginClip))
        .Field(FIELD(ShyFlyCharacterScript, dragLoopClip))
        .Field(FIELD(ShyFlyCharacterScript, IsCaptured));
    // The class prefix keeps this apart from the other nested enums called State, those of
    // PonyBehavior and MoodIndicatorScript, which number different things: 1 is RUNNING_AWAY here,
    // WALKING for the pony and VISIBLE for a bubble.
    registry.Enum<ShyFlyBehavior::State>("ShyFlyBehavior.State",
                                         {{"HIDING", 0}, {"RUNNING_AWAY", 1}, {"CATCHED", 2}, {"IDLE", 3}});
    registry.Enum<ShyFlyBehavior::Skin>("ShyFlyBehavior.Skin", {{"BLACK", 0}, {"BLUE", 1}, {"RED", 2}, {"GREEN", 3}});
    registry.Add<ShyFlyBehavior>("ShyFlyBehavior")
        .Field(FIELD(ShyFlyBehavior, flyAwayBounds))
        .Field(FIELD(ShyFlyBehavior, menuTemplate))
        .Field(FIELD(ShyFlyBehavior, moodIndicator))
        .Field(FIELD(ShyFlyBehavior, state));
    registry.Add<HiddenAtStartBehavior>("HiddenAtStartBehavior").Field(FIELD(HiddenAtStartBehavior, hideSpot));
}

void RegisterMoodIndicators(engine::ComponentRegistry& registry) {
    // NONE is the last entry, 16, and not 0. A value left at zero therefore means LOVE and shows a
    // heart, which is why a field of this type needs an explicit default, as
    // CharacterTapReaction's mood has. A new icon placed before NONE shifts NONE's number in the
    // enum and has to shift it here too.
    registry.Enum<Mood::SpriteType>(
        "Mood.SpriteType",
        {{"LOVE", 0}, {"WATER_DROP", 1}, {"HUNGRY", 2}, {"TAP_ME", 3}, {"WATER_ME", 4}, {"NO_WATER", 5},
         {"SLEEPING", 6}, {"NOTICE", 7}, {"APPLE", 8}, {"CARROT", 9}, {"RASPBERRY", 10}, {"MUSIC_01", 11},
         {"MUSIC_02", 12}, {"MUSIC_03", 13}, {"SNOWMAN_HEAD", 14}, {"STAR", 15}, {"NONE", 16}});
    registry.Enum<MoodIndicatorScript::State>(
        "MoodIndicatorScript.State", {{"GONE", 0}, {"VISIBLE", 1}, {"APPEARING", 2}, {"DISAPPEARING", 3}});
    registry.Add<MoodIndicatorScript>("MoodIndicatorScript")
        .Field(FIELD(MoodIndicatorScript, sprite))
        .Field(FIELD(MoodIndicatorScript, iconObjectY))
        .Field(FIELD(MoodIndicatorScript, state))
        .Field(FIELD(MoodIndicatorScript, initialScale));
    // ClockBearScript creates these from its own template when the hour changes, through
    // InstantiateWithNumber.
    registry.Add<FloatingMoodIndicator>("FloatingMoodIndicator")
        .Field(FIELD(FloatingMoodIndicator, appearTime))
        .Field(FIELD(FloatingMoodIndicator, appearX));
}

void RegisterFlyingAndSleeping(engine::ComponentRegistry& registry) {
    registry.Add<FlyingCharacterBehavior>("FlyingCharacterBehavior")
        .Field(FIELD(FlyingCharacterBehavior, wanderArea))
        .Field(FIELD(FlyingCharacterBehavior, isWandering));
    registry.Enum<SleepingBehavior::SleepingDayPhase>("SleepingBehavior.SleepingDayPhase",
                                                      {{"DAY", 0}, {"NIGHT", 1}});
    registry.Add<SleepingBehavior>("SleepingBehavior")
        .Field(FIELD(SleepingBehavior, sleepingDayPhase))
        .Field(FIELD(SleepingBehavior, moodIndicator))
        .Field(FIELD(SleepingBehavior, isSleeping));
    registry.Add<HideableCharacterBehavior>("HideableCharacterBehavior");
    registry.Add<SmallFlyScript>("SmallFlyScript")
        .Field(FIELD(SmallFlyScript, shortBuzzSound))
        .Field(FIELD(SmallFlyScript, tappedSound))
        .Field(FIELD(SmallFlyScript, eatenSound))
        .Field(FIELD(SmallFlyScript, IsEaten));
}

void RegisterCharacterMenu(engine::ComponentRegistry& registry) {
    // _COUNT is one past the last real button, so it moves when a button is added: a second button
    // would take 1 and _COUNT would become 2, both here and in the header.
    registry.Enum<CharacterMenuScript::Button>("CharacterMenuScript.Button", {{"HEART", 0}, {"_COUNT", 1}});
    // The listener is not a field, so code has to set it before a press can be reported to anyone.
    // The running animation, the created buttons and the icon paths are left out as well. The
    // three methods are registered by name so that an open, a close or a toggle can be asked for
    // without C++ code that knows this class.
    registry.Add<CharacterMenuScript>("CharacterMenuScript")
        .Field(FIELD(CharacterMenuScript, buttonTemplate))
        .Field(FIELD(CharacterMenuScript, menuButtonConfig))
        .Field(FIELD(CharacterMenuScript, menuRadius))
        .Field(FIELD(CharacterMenuScript, isHidden))
        .Method("ShowAnimated", &CharacterMenuScript::ShowAnimated)
        .Method("HideAnimated", &CharacterMenuScript::HideAnimated)
        .Method("Toggle", &CharacterMenuScript::Toggle);
    registry.Add<MenuButtonScript>("MenuButtonScript").Field(FIELD(MenuButtonScript, buttonId));
}

void RegisterWalkingAndFeeding(engine::ComponentRegistry& registry) {
    // This enum stands outside any class, so its name carries no prefix, unlike the nested ones.
    registry.Enum<IMovingBehaviorState>("IMovingBehaviorState",
                                        {{"STATIONARY", 0}, {"MOVING_TOWARDS", 1}, {"WANDERING", 2}});
    registry.Add<WalkingBehavior>("WalkingBehavior")
        .Field(FIELD(WalkingBehavior, wanderArea))
        .Field(FIELD(WalkingBehavior, initiallyWandering))
        .Field(FIELD(WalkingBehavior, isWandering));
    // initialPosition, the centre of the drift, is public but not listed, and the one-second
    // length of each move is a constant, so data can tune the reach and the pause but neither of
    // those.
    registry.Add<AxisWanderBehavior>("AxisWanderBehavior")
        .Field(FIELD(AxisWanderBehavior, maxWanderX))
        .Field(FIELD(AxisWanderBehavior, maxWanderY))
        .Field(FIELD(AxisWanderBehavior, wanderInterval));
    registry.Enum<FeedingBehavior::FeedState>("FeedingBehavior.FeedState",
                                              {{"NORMAL", 0}, {"THIRSTY", 1}, {"HUNGRY", 2}});
    // Separate from FeedState, and the numbers overlap: 2 is HUNGRY there and MOVING_TO_EAT here.
    // A raw number means nothing without knowing which of the two fields it belongs to.
    registry.Enum<FeedingBehavior::MovingState>(
        "FeedingBehavior.MovingState",
        {{"NONE", 0}, {"MOVING_TO_DRINK", 1}, {"MOVING_TO_EAT", 2}, {"DRINKING", 3}, {"EATING", 4}});
    registry.Add<FeedingBehavior>("FeedingBehavior")
        .Field(FIELD(FeedingBehavior, currentFeedState))
        .Field(FIELD(FeedingBehavior, movingState))
        .Field(FIELD(FeedingBehavior, naturalDirection))
        .Field(FIELD(FeedingBehavior, biteInterval))
        .Field(FIELD(FeedingBehavior, drinkSeconds))
        .Field(FIELD(FeedingBehavior, needAgainSeconds));
    registry.Add<EatRegionTriggerBehavior>("EatRegionTriggerBehavior");
    registry.Add<FoodPileScript>("FoodPileScript")
        .Field(FIELD(FoodPileScript, bites))
        .Field(FIELD(FoodPileScript, regrowSeconds))
        .Field(FIELD(FoodPileScript, bitesLeft))
        .Field(FIELD(FoodPileScript, isGrowing));
    registry.Add<OwlBehavior>("OwlBehavior")
        .Field(FIELD(OwlBehavior, moodIndicator))
        .Field(FIELD(OwlBehavior, onWakeUpFlyHeight));
}

void RegisterHidingPlaces(engine::ComponentRegistry& registry) {
    registry.Add<HidingCharacterManager>("HidingCharacterManager")
        .Field(FIELD(HidingCharacterManager, foregroundObjectContainer))
        .Field(FIELD(HidingCharacterManager, shyFlyTemplate))
        .Field(FIELD(HidingCharacterManager, flyAwayBounds));
    // hidePosition is a fraction of the prop's drawn size and not a distance, so 0.5 means half
    // the drawn width or height whatever the prop's scale. The list of characters now hiding is
    // left out because it changes through HideCharacter and RemoveCharacterFromHiding.
    registry.Add<BasicCharacterHideSpot>("BasicCharacterHideSpot")
        .Field(FIELD(BasicCharacterHideSpot, hidePosition))
        .Field(FIELD(BasicCharacterHideSpot, maxCharactersInHiding));
}

void RegisterCharacterScripts(engine::ComponentRegistry& registry) {
    // These numbers match neither Mood.SpriteType nor FeedingBehavior.FeedState. HUNGRY is 3 here
    // but 2 in both of those, and 3 as a sprite is TAP_ME, so a mood must go through
    // CharacterScript::SpriteFor and never be cast.
    registry.Enum<CharacterScript::CharacterMood>(
        "CharacterScript.CharacterMood", {{"NONE", 0}, {"LOVE", 1}, {"THIRSTY", 2}, {"HUNGRY", 3}, {"TIRED", 4}});
    // The two templates are what data supplies. The menu and bubble objects themselves are not
    // listed, since the character gets them at start.
    registry.Add<CharacterScript>("CharacterScript")
        .Field(FIELD(CharacterScript, menuTemplate))
        .Field(FIELD(CharacterScript, bubbleTemplate))
        .Field(FIELD(CharacterScript, oldMood));
    registry.Add<RestingCharacterScript>("RestingCharacterScript");
    registry.Add<FaceMovementDirection>("FaceMovementDirection")
        .Field(FIELD(FaceMovementDirection, naturalDirection))
        .Field(FIELD(FaceMovementDirection, minimumStep));
    registry.Add<SeasonalVisitor>("SeasonalVisitor")
        .Field(FIELD(SeasonalVisitor, awayInWinter))
        .Field(FIELD(SeasonalVisitor, awayAtNight))
        .Field(FIELD(SeasonalVisitor, isAway));
    registry.Add<ShyCharacterScript>("ShyCharacterScript")
        .Field(FIELD(ShyCharacterScript, hopDistance))
        .Field(FIELD(ShyCharacterScript, stayOutSeconds))
        .Field(FIELD(ShyCharacterScript, isHidden))
        .Field(FIELD(ShyCharacterScript, timesFound));
    // mood is a Mood::SpriteType, whose names are registered in RegisterMoodIndicators. tapCount
    // is a running count of answered taps, not a setting, and starts at 0.
    registry.Add<CharacterTapReaction>("CharacterTapReaction")
        .Field(FIELD(CharacterTapReaction, reactionAnimation))
        .Field(FIELD(CharacterTapReaction, reactionTrack))
        .Field(FIELD(CharacterTapReaction, audioSource))
        .Field(FIELD(CharacterTapReaction, moodIndicator))
        .Field(FIELD(CharacterTapReaction, mood))
        .Field(FIELD(CharacterTapReaction, moodSeconds))
        .Field(FIELD(CharacterTapReaction, toggleMenu))
        .Field(FIELD(CharacterTapReaction, onlyWhileSleeping))
        .Field(FIELD(CharacterTapReaction, tapCount));
}

void RegisterPondFish(engine::ComponentRegistry& registry) {
    // The cast picks the Jump that takes no arguments and returns nothing. If Jump is overloaded,
    // a bare &FishBehavior::Jump would not tell the Method template which one is meant.
    registry.Add<FishBehavior>("FishBehavior")
        .Field(FIELD(FishBehavior, maxMoveX))
        .Field(FIELD(FishBehavior, floatingIndicatorTemplate))
        .Field(FIELD(FishBehavior, waterSurfaceHeightFraction))
        .Method("Jump", static_cast<void (FishBehavior::*)()>(&FishBehavior::Jump));
}

void RegisterRoosterAndBear(engine::ComponentRegistry& registry) {
    registry.Add<RoosterScript>("RoosterScript")
        .Field(FIELD(RoosterScript, roosterSound))
        .Field(FIELD(RoosterScript, snoringSound));
    // A currentHour given in data lasts only while there is no WorldTime, because OnStart
    // otherwise overwrites it. It holds the 24-hour value while lastShownNumber holds the dial
    // number, so at midnight they read 0 and 12.
    registry.Add<ClockBearScript>("ClockBearScript")
        .Field(FIELD(ClockBearScript, numberHeightAbove))
        .Field(FIELD(ClockBearScript, hmmSound))
        .Field(FIELD(ClockBearScript, hourChangedSound))
        .Field(FIELD(ClockBearScript, numberIndicatorTemplate))
        .Field(FIELD(ClockBearScript, currentHour))
        .Field(FIELD(ClockBearScript, lastShownNumber));
}

}  // namespace

// The single way in, since the group functions are local to this file. No group passes anything to
// another directly: the one shared pointer, base, stays inside RegisterCharacterMotion. The mood
// groups do share a type, and the present order registers Mood.SpriteType before
// CharacterTapReaction, which has a field of it. A new group has no effect until it is called
// here.
void RegisterCharactersComponents(engine::ComponentRegistry& registry) {
    RegisterCharacterMotion(registry);
    RegisterPonyAndWorm(registry);
    RegisterShyFlies(registry);
    RegisterMoodIndicators(registry);
    RegisterFlyingAndSleeping(registry);
    RegisterCharacterMenu(registry);
    RegisterWalkingAndFeeding(registry);
    RegisterHidingPlaces(registry);
    RegisterCharacterScripts(registry);
    RegisterPondFish(registry);
    RegisterRoosterAndBear(registry);
}

}  // namespace game
