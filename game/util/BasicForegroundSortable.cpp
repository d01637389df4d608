/*
 * Reports the sprite's lower edge for sorting and writes the order it is given back to that
 * sprite, which it looks up on first use and then keeps.
 */
#include "game/util/BasicForegroundSortable.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"

namespace game {

engine::SpriteRenderer* BasicForegroundSortable::Sprite() {
    if (!sprite_) sprite_ = GetComponent<engine::SpriteRenderer>();
    if (!sprite_ && !reported_) {
        // Once: the sort asks every frame.
        world().log().Error("BasicForegroundSortable on \"" + object().path() + "\" has no SpriteRenderer");
        reported_ = true;
    }
    return sprite_.get();
}

float BasicForegroundSortable::GetSortingPointY() {
    engine::SpriteRenderer* s = Sprite();
    // Without a sprite the object's own position stands in.
    return s ? s->bounds().min().y : object().position().y;
}

int BasicForegroundSortable::SetSortingOrder(int order) {
    if (engine::SpriteRenderer* s = Sprite()) s->sortingOrder = order;
    // One order counts as used even when there is no sprite.
    return 1;
}

}  // namespace game
