/*
 * Sets the game music, then the normal clock speed, at start.
 */
#include "game/activities/ForestScene.h"

#include "game/activities/ActivitySceneWorld.h"

namespace game {

void ForestScene::OnStart() {
    ActivitySceneWorld::SetGameMusic(*this);
    ActivitySceneWorld::NormalizeClock(*this);
}

}  // namespace game
