#include "game/app/TransitionMaskScript.h"

#include "engine/anim/TweenManager.h"
#include "engine/render/SpriteMask.h"
#include "engine/world/World.h"

namespace game {

void TransitionMaskScript::OnStart() {
    engine::SpriteMask* mask = GetComponent<engine::SpriteMask>();
    if (!mask) {
        world().log().Error("TransitionMaskScript: \"" + object().path() + "\" carries no SpriteMask");
        return;
    }
    mask->alphaCutoff = 0;
    engine::Ref<engine::SpriteMask> target(mask);
    // The ease dips below 0 at its start; those values are passed on as they are.
    engine::Tween::Value(object(), 0, kTargetCutoff, kSeconds)
        .SetEase(engine::Ease::IN_BACK)
        .OnUpdate([target](float v) {
            if (target) target->alphaCutoff = v;
        });
}

}  // namespace game
