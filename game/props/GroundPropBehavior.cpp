/*
 * Animates the prop's scale with two coroutines: one grows it, the other waits, shrinks it and
 * destroys the object. SpawnAnimated starts both at once, so the lifetime includes the growing
 * time. DisappearAnimated replaces both with a new shrink. The scale curves depend on progress
 * alone and clamp it, so a step past 1 lands on the end value.
 */
#include "game/props/GroundPropBehavior.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"

namespace game {

engine::Collider* GroundPropBehavior::GetEatableCollider() const { return GetComponent<engine::Collider>(); }

void GroundPropBehavior::OnStart() { object().SetLocalScale({0, 0, 0}); }

void GroundPropBehavior::SetSprite(const std::string& sprite) {
    if (auto* renderer = object().GetComponentInChildren<engine::SpriteRenderer>(true))
        renderer->sprite = sprite;
    else
        world().log().Error("GroundPropBehavior on \"" + object().path() + "\" has no sprite renderer");
}

engine::Vec2 GroundPropBehavior::GrowScale(float t) {
    t = engine::math::Clamp01(t);
    // Wide first, then tall: the prop pushes out sideways before it stands up.
    const float x = engine::math::Clamp01(t / 0.8f);
    // Smoothstep, slow at both ends: at t = 0.4 the width is already 0.5 while the height is
    // 0.352.
    const float y = t * t * (3 - 2 * t);
    return {x, y};
}

engine::Vec2 GroundPropBehavior::ShrinkScale(float t) {
    t = engine::math::Clamp01(t);
    // Narrow first: gone sideways at 80%, while the height eases down to the end.
    const float x = engine::math::Clamp01(1 - t / 0.8f);
    // At t = 0.8 the width is 0 while 0.104 of the height is left.
    const float y = 1 - t * t * (3 - 2 * t);
    return {x, y};
}

void GroundPropBehavior::SpawnAnimated(float duration, float lifetime) {
    growRoutine = StartRoutine(Grow(duration));
    shrinkRoutine = StartRoutine(Shrink(lifetime, SHRINK_SECONDS));
}

void GroundPropBehavior::DisappearAnimated(float delay, float duration) {
    // Both must stop first: a running Grow would keep writing the scale against the new shrink,
    // and the earlier Shrink would destroy the prop at its own time.
    StopRoutine(growRoutine);
    StopRoutine(shrinkRoutine);
    growRoutine = {};
    shrinkRoutine = StartRoutine(Shrink(delay, duration));
}

engine::Routine GroundPropBehavior::Grow(float duration) {
    float t = 0;
    // Progress advances before the scale is set, so the last pass has t above 1 and leaves the
    // prop at exactly full size. A duration of zero or less adds 2 and finishes in one pass.
    while (t <= 1) {
        t += duration > 0 ? world().time().deltaTime() / duration : 2;
        object().SetLocalScale({GrowScale(t), 1});
        co_await engine::NextFrame();
    }
    growRoutine = {};
}

engine::Routine GroundPropBehavior::Shrink(float delay, float duration) {
    if (delay > 0) co_await engine::Seconds(delay);
    float t = 0;
    while (t <= 1) {
        t += duration > 0 ? world().time().deltaTime() / duration : 2;
        object().SetLocalScale({ShrinkScale(t), 1});
        co_await engine::NextFrame();
    }
    world().Destroy(&object());
}

}  // namespace game
