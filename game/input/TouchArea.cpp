#include "game/input/TouchArea.h"

#include "engine/core/Object.h"

namespace game {

template <class Call>
void TouchArea::Forward(Call call) {
    engine::Object* to = target ? target.get() : object().parent();
    if (!to || to == &object()) return;
    // A finger on the target itself as well reaches it twice: targets that act on a tap take
    // one a frame (the worm's head does).
    for (ITouchable* t : to->GetComponents<ITouchable>()) call(*t);
}

void TouchArea::OnTouchDown() {
    Forward([](ITouchable& t) { t.OnTouchDown(); });
}
void TouchArea::OnTouchStationary() {
    Forward([](ITouchable& t) { t.OnTouchStationary(); });
}
void TouchArea::OnTouchUp(bool countsAsTap) {
    Forward([countsAsTap](ITouchable& t) { t.OnTouchUp(countsAsTap); });
}
void TouchArea::OnTouchCancelled() {
    Forward([](ITouchable& t) { t.OnTouchCancelled(); });
}

}  // namespace game
