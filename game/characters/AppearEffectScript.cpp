/*
 * Shrinks the object to nothing at start, then tweens it back to its authored size, at once or
 * after a delay, playing a sound if there is one.
 */
#include "game/characters/AppearEffectScript.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/World.h"

namespace game {

void AppearEffectScript::OnCreate() {
    engine::Vec3 s = object().localScale();
    // Taken before OnStart zeroes the scale; it replaces any initialScale set earlier and is the
    // size Appear grows to.
    initialScale = {s.x, s.y};
    if (!appearSound.empty()) object().AddComponent<engine::AudioSource>()->clip = appearSound;
}

void AppearEffectScript::OnStart() {
    engine::Vec3 s = object().localScale();
    object().SetLocalScale({0, 0, s.z});
    if (appearDelay > 0)
        StartRoutine(AppearAfter(appearDelay));
    else
        Appear();
}

engine::Routine AppearEffectScript::AppearAfter(float seconds) {
    co_await engine::Seconds(seconds);
    Appear();
}

void AppearEffectScript::Appear() {
    engine::Tween::Scale(object(), initialScale, appearDuration).SetEase(engine::Ease::SPRING);
    if (auto* sound = GetComponent<engine::AudioSource>()) {
        sound->volume = appearSoundVolume;
        sound->Play();
    }
}

}  // namespace game
