/*
 * Runs the bubble as a small state machine driven by tweens and timed routines. Each SetSprite
 * overload ends in the string one, which first pops out a bubble that is not GONE, then swaps the
 * picture and pops it in, and may schedule a later hide. AppearAnimated and DisappearAnimated set
 * the passing states at once and the final ones when their scale tween completes. Touches do not
 * affect the bubble itself but go to its delegate or parent.
 */
#include "game/characters/MoodIndicatorScript.h"

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"

namespace game {

void MoodIndicatorScript::OnCreate() {
    if (engine::Object* icon = object().FindChild(kIconChildName)) {
        iconObject = engine::Ref<engine::Object>(icon);
        // The resting height: Update bobs around this value rather than adding to the current
        // position, so the icon cannot creep away.
        iconObjectY = icon->localPosition().y;
    } else {
        world().log().Error("mood bubble \"" + object().path() + "\" has no child \"" + kIconChildName +
                            "\"; it shows no icon");
    }
    // Read before any scale tween runs, since popping out shrinks the scale to 0. The absolute
    // value drops a mirrored bubble's sign.
    initialScale = std::abs(object().localScale().x);
    if (state == State::VISIBLE)
        engine::Tween::AlphaTree(object(), 1, 0);
    else if (state == State::GONE)
        engine::Tween::AlphaTree(object(), 0, 0);
}

void MoodIndicatorScript::Update() {
    engine::Object* icon = iconObject.get();
    if (!icon) return;
    const float t = static_cast<float>(world().time().time());
    engine::Vec3 p = icon->localPosition();
    // The sine's absolute value runs from 0 to 1, so the offset stays between -0.25 and +0.25,
    // with one bounce about every 1.05 seconds (pi / 3).
    icon->SetLocalPosition({p.x, iconObjectY + std::abs(std::sin(3 * t)) * 0.5f - 0.25f, p.z});
}

void MoodIndicatorScript::SetSprite(Mood::SpriteType moodSprite, float duration) {
    if (moodSprite == Mood::SpriteType::NONE) {
        // A duration of -1 starts no hide timer; the empty icon already leaves the bubble hidden.
        SetSprite(std::string(), -1);
        return;
    }
    SetSprite(Mood::LoadIcon(world(), Mood::GetAssetPathFor(moodSprite)), duration);
}

void MoodIndicatorScript::SetNumberSprite(int number, float duration) {
    SetSprite(Mood::LoadIcon(world(), Mood::GetAssetPathFor(number, world().log())), duration);
}

void MoodIndicatorScript::SetSprite(const std::string& icon, float duration) {
    sprite = icon;
    float d = 0;
    if (state != State::GONE) {
        DisappearAnimated();
        // Slightly longer than the 0.5 second pop-out, so the old icon has shrunk away before the
        // new one is set.
        d = kSwapSeconds;
    }
    StartRoutine(ShowAfter(d, icon));
    // Counted from the request, not from when the icon shows; an earlier request's hide is not
    // cancelled by a later one.
    if (duration > 0) StartRoutine(HideAfter(duration));
}

engine::Routine MoodIndicatorScript::ShowAfter(float seconds, std::string icon) {
    co_await engine::Seconds(seconds);
    // Changed only after the wait; set earlier, the new picture would show on the bubble still
    // shrinking.
    if (engine::Object* o = iconObject.get())
        if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->sprite = icon;
    if (!icon.empty()) AppearAnimated();
}

engine::Routine MoodIndicatorScript::HideAfter(float seconds) {
    co_await engine::Seconds(seconds);
    DisappearAnimated();
}

void MoodIndicatorScript::AppearAnimated() {
    engine::Tween::AlphaTree(object(), 1, 0.3f);
    float s = initialScale;
    if (engine::Object* parent = object().parent()) {
        // Keeps its size under a scaled owner; an owner squashed to nothing keeps the plain size
        // rather than dividing by zero.
        float px = std::abs(parent->localScale().x);
        // Under a parent scaled to 2, an initial scale of 1 becomes 0.5, which the parent doubles
        // back to 1.
        if (px >= 1e-4f) s /= px;
    }
    engine::Tween::Scale(object(), engine::Vec2{s, s}, 0.5f)
        .SetEase(engine::Ease::SPRING)
        .OnComplete([this] { state = State::VISIBLE; });
    state = State::APPEARING;
}

void MoodIndicatorScript::DisappearAnimated() {
    engine::Tween::AlphaTree(object(), 0, 0.5f);
    engine::Tween::Scale(object(), engine::Vec2{0, 0}, 0.5f).OnComplete([this] { state = State::GONE; });
    state = State::DISAPPEARING;
}

// Looked up again for each touch, so a changed delegate or parent takes effect at once. Only the
// direct parent is searched; with no target the touch is dropped.
ITouchable* MoodIndicatorScript::TouchTarget() const {
    if (ITouchable* d = delegateTouchable.get()) return d;
    if (engine::Object* parent = object().parent()) return parent->GetComponent<ITouchable>();
    return nullptr;
}

void MoodIndicatorScript::OnTouchDown() {
    if (auto* t = TouchTarget()) t->OnTouchDown();
}
void MoodIndicatorScript::OnTouchStationary() {
    if (auto* t = TouchTarget()) t->OnTouchStationary();
}
void MoodIndicatorScript::OnTouchUp(bool countsAsTap) {
    if (auto* t = TouchTarget()) t->OnTouchUp(countsAsTap);
}
void MoodIndicatorScript::OnTouchCancelled() {
    if (auto* t = TouchTarget()) t->OnTouchCancelled();
}

}  // namespace game
