// A plain sprite in the foreground order: its foot point is the bottom of its sprite's bounds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/util/IForegroundSortable.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class BasicForegroundSortable : public engine::Component, public IForegroundSortable {
public:
    float GetSortingPointY() override;
    int SetSortingOrder(int order) override;

private:
    engine::SpriteRenderer* Sprite();
    engine::Ref<engine::SpriteRenderer> sprite_;
    bool reported_ = false;
};

}  // namespace game
