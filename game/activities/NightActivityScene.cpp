/*
 * Sets the clock once at start and does nothing per frame.
 */
#include "game/activities/NightActivityScene.h"

#include "game/activities/ActivitySceneWorld.h"

namespace game {

void NightActivityScene::OnStart() {
    ActivitySceneWorld::SetMidnight(*this);
}

}  // namespace game
