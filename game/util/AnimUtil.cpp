/*
 * Steps alpha and scale once per frame inside coroutines until progress passes 1. The public fade
 * functions find the image and hand it to FadeImage, either started on that image or returned for
 * the caller to run; scaling goes through ScaleObject. The coroutines hold references and test
 * them after each wait, since the target may be destroyed in between.
 */
#include "game/util/AnimUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TweenTargets.h"
#include "engine/render/CanvasImage.h"
#include "engine/world/World.h"

namespace game {

namespace {

// Progress of one frame; a duration of 0 or less jumps to the end instead of dividing by it.
float Step(engine::World& world, float duration) {
    // The 2 is past the end of the callers' loops, which run while progress is at most 1, so a
    // single pass sets the final value.
    return duration > 0 ? world.time().deltaTime() / duration : 2.0f;
}

// The image as a component (owner of the fade) and as an alpha target.
engine::Component* ImageOf(engine::Object& panel) {
    // A CanvasImage wins even if another alpha target comes earlier; the fallback search passes
    // over components already marked destroyed.
    if (auto* image = panel.GetComponent<engine::CanvasImage>()) return image;
    for (auto& c : panel.components())
        if (!c->internal().destroyed && dynamic_cast<engine::IAlphaTarget*>(c.get())) return c.get();
    return nullptr;
}

engine::Routine FadeImage(engine::Ref<engine::Component> image, float targetAlpha, float duration,
                          std::function<void()> completion) {
    auto* target = dynamic_cast<engine::IAlphaTarget*>(image.get());
    if (!target) co_return;
    engine::World& world = image->world();
    const float a0 = target->GetAlpha();
    float t = 0;
    while (t <= 1) {
        t += Step(world, duration);
        // The last pass writes the target itself, free of overshoot and rounding. With duration 1
        // and frames of 0.25 s, progress goes 0.25, 0.5, 0.75, 1 and then 1.25, which ends the
        // loop.
        target->SetAlpha(t > 1 ? targetAlpha : engine::math::LerpUnclamped(a0, targetAlpha, t));
        co_await engine::NextFrame();
        // An image lost during the fade ends it without calling completion.
        if (!image) co_return;
    }
    if (completion) completion();
}

engine::Routine ScaleObject(engine::Ref<engine::Object> target, float from, float to, float duration,
                            float afterDelay) {
    if (afterDelay > 0) co_await engine::Seconds(afterDelay);
    // The target may have gone during the delay. Until the delay is over its scale is untouched,
    // so `from` is not applied early.
    if (!target) co_return;
    engine::World& world = target->world();
    float t = 0;
    while (t <= 1) {
        t += Step(world, duration);
        const float u = engine::math::Clamp01(t);
        // At u = 0.25 the eased share is 0.1875 - 0.03125 = 0.15625, so a scale going from 1 to 3
        // stands at 1.3125.
        const float s = from + (to - from) * (3 * u * u - 2 * u * u * u);
        target->SetLocalScale({s, s, 1});
        co_await engine::NextFrame();
        if (!target) co_return;
    }
}

}  // namespace

void AnimUtil::BasicPanelFade(engine::Object& panel, float targetAlpha, float duration,
                              std::function<void()> completion) {
    engine::Component* image = ImageOf(panel);
    if (!image) {
        panel.world().log().Error("\"" + panel.path() + "\" has no image to fade");
        return;
    }
    image->StartRoutine(FadeImage(image, targetAlpha, duration, std::move(completion)));
}

engine::Routine AnimUtil::BasicPanelFadeRoutine(engine::Object& panel, float targetAlpha, float duration,
                                                std::function<void()> completion) {
    engine::Component* image = ImageOf(panel);
    if (!image) {
        panel.world().log().Error("\"" + panel.path() + "\" has no image to fade");
        return {};
    }
    return FadeImage(image, targetAlpha, duration, std::move(completion));
}

engine::Routine AnimUtil::BasicScaleRoutine(engine::Object& target, float from, float to, float duration,
                                            float afterDelay) {
    return ScaleObject(&target, from, to, duration, afterDelay);
}

}  // namespace game
