/*
 * Forces the fall season, then the fast clock, while the scene's controller is being created.
 */
#include "game/activities/FallActivityScene.h"

#include "game/activities/ActivitySceneWorld.h"

namespace game {

void FallActivityScene::OnCreate() {
    ActivitySceneWorld::ForceSeason(*this, Season::FALL);
    ActivitySceneWorld::SetFastClock(*this);
}

}  // namespace game
