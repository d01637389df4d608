/*
 * Switches the scene to the fast clock at start.
 */
#include "game/activities/ForestHarvestScene.h"

#include "game/activities/ActivitySceneWorld.h"

namespace game {

void ForestHarvestScene::OnStart() {
    ActivitySceneWorld::SetFastClock(*this);
}

}  // namespace game
