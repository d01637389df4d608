/*
 * Leaves the season and clock setup to ActivitySceneWorld and keeps no state.
 */
#include "game/activities/WaterActivityScene.h"

#include "game/activities/ActivitySceneWorld.h"

namespace game {

void WaterActivityScene::OnStart() {
    ActivitySceneWorld::WinterBecomesSpring(*this);
    ActivitySceneWorld::SetFastClock(*this);
}

}  // namespace game
