/*
 * Rewrites the sprite's alpha in LateUpdate, once the frame's Update calls are over.
 */
#include "game/home/HomeSceneBgAlpha.h"

#include "engine/render/SpriteRenderer.h"

namespace game {

void HomeSceneBgAlpha::LateUpdate() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = kAlpha;
}

}  // namespace game
