#include "game/input/TappableObject.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"
#include "game/util/TimeUtil.h"

namespace game {

void TappableObject::OnCreate() {
    initialScale = object().localScale();
}

bool TappableObject::CoolingDown() const {
    return tapCooldown && world().time().time() + 1e-4 < coolDownEnds_;
}

void TappableObject::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || CoolingDown() || !tapsEnabled) return;
    tapCooldown = true;
    coolDownEnds_ = world().time().time() + TAP_COOLDOWN_SECONDS;
    // The timer of a tap accepted at the end of the last cool-down must not end this one.
    TimeUtil::AfterSeconds(*this, TAP_COOLDOWN_SECONDS, [this] {
        if (!CoolingDown()) tapCooldown = false;
    });
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    // Punch swings around the start and settles back on it: a squash that wobbles back.
    engine::Tween::Scale(object(), initialScale * 0.7f, 0.3f).SetEase(engine::Ease::PUNCH);
    onTapped.Invoke();
}

}  // namespace game
