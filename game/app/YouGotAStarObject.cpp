/*
 * Plays the reward star's entrance as a group of tweens started together. OnCreate notes the scale
 * the star was given before OnStart shrinks it to nothing, and Appear grows it back to that scale.
 * Callers must position the star before calling Appear.
 */
#include "game/app/YouGotAStarObject.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/util/TimeUtil.h"

namespace game {

void YouGotAStarObject::OnCreate() {
    restScale = object().localScale();
}

void YouGotAStarObject::OnStart() {
    object().SetLocalScale({0, 0, restScale.z});
    if (glow) glow->object().SetLocalScale({0, 0, 1});
    if (plus) plus->object().SetLocalScale({0, 0, 1});
}

void YouGotAStarObject::Appear(std::function<void()> completion) {
    engine::Object& star = object();
    const engine::Vec3 target = star.position();
    // A star placed at y 10 is lifted to 15 and falls back to 10, overshooting a little before it
    // settles.
    star.SetPosition(target + engine::Vec3{0, kDropHeight, 0});

    engine::Tween::Alpha(star, 1, kStarFadeSeconds);
    if (plus) engine::Tween::Alpha(plus->object(), 1, kDecorFadeSeconds);
    if (glow) engine::Tween::Alpha(glow->object(), 1, kDecorFadeSeconds);
    engine::Tween::Move(star, target, kDropSeconds).SetEase(engine::Ease::OUT_BACK);
    // 720 degrees is two full turns, so the star ends at the angle it began with.
    engine::Tween::RotateZ(star, kSpinDegrees, kSpinSeconds);
    engine::Tween::Scale(star, restScale, kGrowSeconds);
    // The glow grows from 0.2 to 0.5 s and the plus sign from 0.6 to 0.7 s, so both are done
    // before the completion at 1 s.
    if (glow)
        engine::Tween::Scale(glow->object(), engine::Vec2{1, 1}, kGlowGrowSeconds)
            .SetDelay(kGlowDelaySeconds);
    if (plus)
        engine::Tween::Scale(plus->object(), engine::Vec2{1, 1}, kPlusGrowSeconds)
            .SetDelay(kPlusDelaySeconds);
    TimeUtil::AfterSeconds(*this, kCompletionSeconds, std::move(completion));
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace game
