/*
 * Builds a ring of buttons once at start, then opens and closes it by animating one value from 0
 * to 1 or back. ShowAnimated and HideAnimated only set up the curve and flags; LateUpdate
 * evaluates the curve each frame and Apply uses the result as both scale and opacity. Presses come
 * back through OnPressed, which passes them to the menu's listener.
 */
#include "game/characters/CharacterMenuScript.h"

#include <cmath>
#include <numbers>

#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"

namespace game {

float CharacterMenuScript::AnimationCurve::Evaluate(double now) const {
    // A zero duration counts as finished, which also avoids dividing by zero.
    float p = seconds > 0 ? static_cast<float>((now - start) / seconds) : 1;
    p = std::fmin(std::fmax(p, 0.0f), 1.0f);
    // A quarter of the way through, p = 0.25 gives 0.0625 * 2.5, about 0.16.
    float eased = p * p * (3 - 2 * p);  // flat at both ends
    return from + (to - from) * eased;
}

void CharacterMenuScript::OnStart() {
    for (size_t i = 0; i < menuButtonConfig.size(); ++i) {
        engine::Object* button = world().Instantiate(buttonTemplate, &object());
        if (!button) continue;
        for (auto* r : button->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            r->sortingOrder = kButtonOrder;
            if (r->object().name() == kIconChildName) {
                auto index = static_cast<size_t>(menuButtonConfig[i]);
                // A button value with no matching icon gets an empty sprite name instead of
                // reading past the array.
                r->sprite = index < iconAssets.size() ? iconAssets[index] : std::string();
                r->sortingOrder = kIconOrder;
            }
        }
        if (auto* script = button->GetComponent<MenuButtonScript>()) {
            script->listener = engine::Ref<MenuButtonScript::Listener>(this);
            // Every button reports 0; OnPressed turns it into the configured buttons.
            script->buttonId = 0;
        }
        menuButtons.push_back(engine::Ref<engine::Object>(button));
    }
    // Must follow the loop above, or the new buttons' renderers would be missing and never fade.
    renderers_ = object().GetComponentsInChildren<engine::SpriteRenderer>(true);
    object().SetLocalScale({0, 0, animationScaleVector.z});
}

void CharacterMenuScript::ShowAnimated() {
    for (auto* other : world().FindObjectsOfType<CharacterMenuScript>())
        if (other != this && !other->IsHidden()) other->HideAnimated();
    const size_t n = menuButtonConfig.size();
    for (size_t i = 0; i < menuButtons.size() && n > 0; ++i) {
        engine::Object* b = menuButtons[i].get();
        if (!b) continue;
        // The quarter turn puts the first button at the top and the rest follow counterclockwise:
        // with four buttons and radius 2.5, the first two sit at (0, 2.5) and (-2.5, 0).
        float theta = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n) +
                      std::numbers::pi_v<float> / 2;
        b->SetLocalPosition({menuRadius * std::cos(theta), menuRadius * std::sin(theta), 0});
    }
    animationCurve = {world().time().time(), kAnimationSeconds, 0, 1};
    hasAnimationCurve = true;
    settled_ = false;
    isHidden = false;
}

void CharacterMenuScript::HideAnimated() {
    animationCurve = {world().time().time(), kAnimationSeconds, 1, 0};
    hasAnimationCurve = true;
    settled_ = false;
    // Flips as the closing starts, not when it ends, so a Toggle during the fade opens the menu
    // again.
    isHidden = true;
}

void CharacterMenuScript::Toggle() {
    if (isHidden)
        ShowAnimated();
    else
        HideAnimated();
}

void CharacterMenuScript::LateUpdate() {
    if (!hasAnimationCurve || settled_) return;
    const double now = world().time().time();
    Apply(animationCurve.Evaluate(now));
    // Tested with the same time that was just applied, so the exact end value is in place before
    // updates stop.
    if (now >= animationCurve.start + animationCurve.seconds) settled_ = true;
}

void CharacterMenuScript::Apply(float x) {
    object().SetLocalScale({x, x, animationScaleVector.z});
    animationColor = {1, 1, 1, x};
    for (auto* r : renderers_) r->color = animationColor;
}

void CharacterMenuScript::OnPressed(int buttonId) {
    auto* l = listener.get();
    if (!l) return;
    for (Button b : menuButtonConfig)
        if (static_cast<int>(b) == buttonId) l->OnButtonPressed(b);
}

}  // namespace game
