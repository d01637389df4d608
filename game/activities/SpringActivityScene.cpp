/*
 * Sets the season and the clock speed through ActivitySceneWorld as the component is created.
 */
#include "game/activities/SpringActivityScene.h"

#include "game/activities/ActivitySceneWorld.h"

namespace game {

void SpringActivityScene::OnCreate() {
    ActivitySceneWorld::ForceSeason(*this, Season::SPRING);
    ActivitySceneWorld::SetFastClock(*this);
}

}  // namespace game
