// Registers the characters components for scene data.
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "game/characters/AppearEffectScript.h"
#include "game/characters/BaseMovementBehavior.h"
#include "game/characters/CompositeMovement.h"
#include "game/characters/FollowAxisScript.h"
#include "game/characters/LinearMovement.h"
#include "game/characters/OrbitScript.h"
#include "game/characters/PonyBehavior.h"
#include "game/characters/SineMovement.h"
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
        .Field("footStepCount", &PonyBehavior::footStepCount)
        .Field("_state", &PonyBehavior::_state)
        .Field("velocityX", &PonyBehavior::velocityX)
        .Field("walkingAnimationTimeScale", &PonyBehavior::walkingAnimationTimeScale)
        .Field("tapCoolDown", &PonyBehavior::tapCoolDown);
    registry.Add<WormHeadBehavior>("WormHeadBehavior");
}

}  // namespace game
