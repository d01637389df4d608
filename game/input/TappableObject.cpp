#include "game/input/TappableObject.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/util/TimeUtil.h"

namespace game {

void TappableObject::OnCreate() {
    initialScale = object().localScale();
}

void TappableObject::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || tapCooldown || !tapsEnabled) return;
    tapCooldown = true;
    TimeUtil::AfterSeconds(*this, TAP_COOLDOWN_SECONDS, [this] { tapCooldown = false; });
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    // Punch swings around the start and settles back on it: a squash that wobbles back.
    engine::Tween::Scale(object(), initialScale * 0.7f, 0.3f).SetEase(engine::Ease::PUNCH);
    onTapped.Invoke();
}

}  // namespace game
