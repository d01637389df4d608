// The wooden home button in the top-right corner of the view: the first tap arms it (it grows),
// a second tap within a few seconds goes home; left alone it shrinks back and needs two taps again.
#pragma once

#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class WoodenSignButtonScript : public engine::Component, public ITouchable {
public:
    enum class ButtonState { NONE = 0, ACTIVATED = 1, ACTION = 2 };
    static constexpr const char* HOME_SCENE = "HomeScene";
    static constexpr float ARMED_SECONDS = 3;
    // Distance of the button's edges from the view's top and right edges, world units.
    static constexpr float EDGE_MARGIN = 1;

    std::string activateClip, actionClip;
    engine::Ref<engine::SpriteRenderer> icon, background;
    ButtonState state = ButtonState::NONE;
    engine::Vec2 initialScale;
    float nonActiveScale = 0.5f;

    ButtonState State() const { return state; }
    void SetActivated();
    void PerformAction();
    void Deactivate();

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnTouchUp(bool countsAsTap) override;

private:
    void PlayClip(const std::string& clip);
    void ScaleTo(float factor, float seconds, engine::Ease ease);
};

}  // namespace game
