// Plays "WaterActivityScene" by touch, as a child would.
#include "game/autoplay/PlayerHands.h"
#include "game/autoplay/ScenePlayer.h"

namespace game {

// Not playable by touch yet: the autoplay driver reports this scene's completion itself.
ScenePlayer WaterActivityScenePlayer() { return {}; }

}  // namespace game
