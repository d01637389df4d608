/*
 * Hides its object by flattening x and y at creation, then springs it back and tells the listener.
 */
#include "game/props/WateredPopupObject.h"

#include "engine/anim/TweenManager.h"
#include "game/props/IWateredPopupObjectListener.h"

namespace game {

void WateredPopupObject::OnCreate() {
    const engine::Vec3 s = object().localScale();
    // Read before the scale is zeroed, or Appear would have no size to grow to.
    originalScale = {s.x, s.y};
    object().SetLocalScale({0, 0, s.z});
}

void WateredPopupObject::Appear() {
    appeared_ = true;
    engine::Tween::Scale(object(), originalScale, kAppearSeconds).SetEase(engine::Ease::SPRING);
    if (IWateredPopupObjectListener* l = listener.get()) l->OnAppear(*this);
}

}  // namespace game
