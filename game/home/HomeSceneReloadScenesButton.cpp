/*
 * Hangs the button under the main camera and recomputes its corner position every frame, so it
 * follows changes of zoom and screen shape. A tap passes the cooldown gate, plays the sound and
 * animation, and then reaches the listener. OnCreate must measure first, because Update and the
 * tap animation use its values.
 */
#include "game/home/HomeSceneReloadScenesButton.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/util/TimeUtil.h"

namespace game {

void HomeSceneReloadScenesButton::OnCreate() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        engine::Bounds b = sprite->bounds();
        measuredSize = {b.size.x, b.size.y};
    }
    engine::Vec3 s = object().localScale();
    initialScale = {s.x, s.y};
}

void HomeSceneReloadScenesButton::OnStart() {
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera) {
        world().log().Error("HomeSceneReloadScenesButton: no main camera to sit on");
        return;
    }
    object().SetParent(&camera->object());
    object().SetLocalPosition({0, 0, 10});
}

void HomeSceneReloadScenesButton::Update() {
    engine::Object* parent = object().parent();
    engine::Camera* camera = parent ? parent->GetComponent<engine::Camera>() : nullptr;
    if (!camera || world().screenHeight() <= 0) return;
    const float h = camera->orthographicSize;
    const float w =
        h * static_cast<float>(world().screenWidth()) / static_cast<float>(world().screenHeight());
    // The position is relative to the view's centre. With h = 5 on a 1600 by 800 screen w is 10,
    // so a 2 by 2 sprite sits at (8, -3), one unit in from both edges.
    object().SetLocalPosition({w - 0.5f * measuredSize.x - kMargin, 0.5f * measuredSize.y - h + kMargin,
                               object().localPosition().z});
}

void HomeSceneReloadScenesButton::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || tapCooldown) return;
    tapCooldown = true;
    TimeUtil::AfterSeconds(*this, kTapCooldownSeconds, [this] { tapCooldown = false; });
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    // Scaling from initialScale rather than the current scale keeps repeated taps from
    // compounding.
    engine::Tween::Scale(object(), initialScale * kPunchScale, kPunchSeconds).SetEase(engine::Ease::PUNCH);
    if (IListener* l = listener.get()) l->OnReloadScenesRequest();
}

}  // namespace game
