// A wider place to touch a small or moving thing: the touches of this object's colliders are
// handed on to every touchable of the target (the parent when none is named), as if the finger
// had landed on it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace game {

class TouchArea : public engine::Component, public ITouchable {
public:
    engine::Ref<engine::Object> target;

    void OnTouchDown() override;
    void OnTouchStationary() override;
    void OnTouchUp(bool countsAsTap) override;
    void OnTouchCancelled() override;

private:
    template <class Call>
    void Forward(Call call);
};

}  // namespace game
