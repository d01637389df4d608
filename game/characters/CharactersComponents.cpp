// Registers the characters components for scene data.
#include "engine/data/ComponentRegistry.h"
#include "game/characters/AppearEffectScript.h"
#include "game/characters/BaseMovementBehavior.h"
#include "game/characters/CompositeMovement.h"
#include "game/characters/FollowAxisScript.h"
#include "game/characters/LinearMovement.h"
#include "game/characters/OrbitScript.h"
#include "game/characters/SineMovement.h"
#include "game/characters/ShyFlyCharacterScript.h"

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

    registry.Add<ShyFlyCharacterScript>("ShyFlyCharacterScript")
        .Field("bounceClip", &ShyFlyCharacterScript::bounceClip)
        .Field("dragBeginClip", &ShyFlyCharacterScript::dragBeginClip)
        .Field("dragLoopClip", &ShyFlyCharacterScript::dragLoopClip)
        .Field("IsCaptured", &ShyFlyCharacterScript::IsCaptured);
}

}  // namespace game
