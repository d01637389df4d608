/*
 * Collects the scene's bounds and default wander areas into one config on waking, then has the
 * world clock reload its observers. The static lookups go from the tagged object to this
 * component, and the pointer FindConfig returns aims into it, so it must not be kept beyond the
 * component's life.
 */
#include "game/world/CameraContainingSceneSetup.h"

#include "engine/render/Camera.h"
#include "game/input/SceneBounds.h"
#include "game/util/FindService.h"
#include "game/world/WorldTime.h"

namespace game {

CameraContainingSceneSetup* CameraContainingSceneSetup::Find(engine::World& world) {
    engine::Object* o = world.FindWithTag(SCENE_CONFIG_TAG);
    return o ? o->GetComponent<CameraContainingSceneSetup>() : nullptr;
}

const CameraContainingSceneConfig* CameraContainingSceneSetup::FindConfig(engine::World& world) {
    CameraContainingSceneSetup* s = Find(world);
    return s ? &s->config : nullptr;
}

void CameraContainingSceneSetup::OnCreate() {
    config = {};
    if (engine::Camera* cam = engine::Camera::main(world()))
        config.sceneBounds = cam->GetComponent<SceneBounds>();
    config.defaultFlyingArea = world().Find("FlyWanderArea");
    config.defaultWalkingArea = world().Find("WalkWanderArea");
    // A missing area is only logged and its reference stays empty, so readers of the config must
    // check it.
    if (!disableWanderAreas) {
        if (!config.defaultFlyingArea) world().log().Error("Default flying area not specified!");
        if (!config.defaultWalkingArea) world().log().Error("Default walking area not specified!");
    }
    // The clock keeps its observer list from the scene before; this scene's observers exist now.
    if (WorldTime* time = FindService<WorldTime>(world())) time->ReloadObservers();
}

}  // namespace game
