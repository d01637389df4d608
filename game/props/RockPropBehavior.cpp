#include "game/props/RockPropBehavior.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace game {

void RockPropBehavior::OnTouchDown() {
    engine::Tween::RotateZ(object(), TILT_DEGREES, TILT_SECONDS);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (engine::Object* character = hiddenCharacter.get()) engine::Tween::Alpha(*character, 1, REVEAL_SECONDS);
}

void RockPropBehavior::OnTouchUp(bool) { CancelTouchAnimation(); }

void RockPropBehavior::CancelTouchAnimation() {
    engine::Tween::CancelAll(object());
    engine::Tween::RotateZ(object(), 0, RETURN_SECONDS).SetEase(engine::Ease::SPRING);
}

}  // namespace game
