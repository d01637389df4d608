// Registers the props components for scene data.
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "game/props/LargeRedAppleScript.h"

namespace game {

void RegisterPropsComponents(engine::ComponentRegistry& registry) {
    registry.Add<LargeRedAppleScript>("LargeRedAppleScript")
        .Field("crunchMaskTemplate", &LargeRedAppleScript::crunchMaskTemplate)
        .Field("crunchSound", &LargeRedAppleScript::crunchSound)
        .Field("disappearSound", &LargeRedAppleScript::disappearSound)
        .Field("crunchCoolDown", &LargeRedAppleScript::crunchCoolDown)
        .Field("crunches", &LargeRedAppleScript::crunches)
        .Field("maxCrunches", &LargeRedAppleScript::maxCrunches);
}

}  // namespace game
