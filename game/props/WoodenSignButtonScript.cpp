/*
 * Runs a two-tap button as a small state machine and keeps it pinned to a corner of the main
 * camera's view. Taps move it from NONE to ACTIVATED to ACTION, and a timer takes it back to NONE
 * if the second tap does not come. Sizes are factors of the scale saved in OnCreate, which
 * therefore has to run before any scaling.
 */
#include "game/props/WoodenSignButtonScript.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/app/SceneChangeManager.h"
#include "game/util/FindService.h"
#include "game/util/TimeUtil.h"

namespace game {

void WoodenSignButtonScript::OnCreate() {
    // Saved before the shrink: read afterwards, the armed size would come out at the already
    // reduced scale.
    initialScale = object().localScale().xy();
    object().SetLocalScale({initialScale * nonActiveScale, object().localScale().z});
}

void WoodenSignButtonScript::OnStart() {
    if (engine::Camera* camera = engine::Camera::main(world())) {
        object().SetParent(&camera->object(), false);
        object().SetLocalPosition({0, 0, 10});
    } else {
        world().log().Error("WoodenSignButtonScript on \"" + object().path() + "\": no main camera");
    }
}

void WoodenSignButtonScript::Update() {
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera) return;
    const float h = camera->orthographicSize;
    const float a = camera->aspect();
    engine::Vec2 half;
    if (engine::SpriteRenderer* bg = background.get()) half = bg->bounds().size.xy() * 0.5f;
    const engine::Vec3 p = object().localPosition();
    // Worked out every frame, so it follows changes of zoom, aspect and button size. With h = 5, a
    // = 1.6 and a background of 2 by 1, the centre goes to x = 8 - 1 - 1 = 6 and y = 5 - 0.5 - 1 =
    // 3.5.
    object().SetLocalPosition({h * a - half.x - EDGE_MARGIN, h - half.y - EDGE_MARGIN, p.z});
}

void WoodenSignButtonScript::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap) return;
    switch (state) {
        case ButtonState::NONE: SetActivated(); break;
        case ButtonState::ACTIVATED: PerformAction(); break;
        // Further taps are ignored once the scene change has been requested.
        case ButtonState::ACTION: break;
    }
}

void WoodenSignButtonScript::SetActivated() {
    state = ButtonState::ACTIVATED;
    PlayClip(activateClip);
    ScaleTo(1, 0.3f, engine::Ease::SPRING);
    TimeUtil::AfterSeconds(*this, ARMED_SECONDS, [this] {
        // The timer is not cancelled by the second tap, so it checks the state and leaves a button
        // in ACTION alone.
        if (state == ButtonState::ACTIVATED) Deactivate();
    });
}

void WoodenSignButtonScript::Deactivate() {
    state = ButtonState::NONE;
    PlayClip(activateClip);
    ScaleTo(0.5f, 0.3f, engine::Ease::SPRING);
}

void WoodenSignButtonScript::PerformAction() {
    state = ButtonState::ACTION;
    PlayClip(actionClip);
    if (SceneChangeManager* manager = FindService<SceneChangeManager>(world()))
        manager->ChangeSceneAnimated(HOME_SCENE);
    else
        world().log().Error("WoodenSignButtonScript on \"" + object().path() + "\": no scene change manager");
    ScaleTo(1.2f, 0.4f, engine::Ease::PUNCH);
}

void WoodenSignButtonScript::PlayClip(const std::string& clip) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source || clip.empty()) return;
    source->clip = clip;
    source->Play();
}

void WoodenSignButtonScript::ScaleTo(float factor, float seconds, engine::Ease ease) {
    // Multiplies the saved scale and not the current one, so repeated or interrupted tweens do not
    // add up.
    engine::Tween::Scale(object(), initialScale * factor, seconds).SetEase(ease);
}

}  // namespace game
