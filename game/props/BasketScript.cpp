/*
 * OnCreate records the resting scale and hides the fill sprites; after that OnItemAdded drives
 * everything. It raises the count first, because the fills, the indicator and the listener all
 * depend on the new total, and it calls the listener last.
 */
#include "game/props/BasketScript.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/characters/FloatingMoodIndicator.h"

namespace game {

void BasketScript::OnCreate() {
    initialScale = object().localScale().xy();
    for (engine::Object* fill : {fillSprite1.get(), fillSprite2.get()})
        if (fill) fill->SetLocalScale({0, 0, 1});
}

void BasketScript::OnItemAdded() {
    _itemsAdded += 1;
    // Both tweens aim at the recorded scale, not the current one, so an item landing in mid-bounce
    // cannot leave the basket larger for good.
    engine::Tween::Scale(object(), initialScale * 1.2f, 0.15f).OnComplete([this] {
        engine::Tween::Scale(object(), initialScale, 0.15f);
    });
    if (auto* body = object().GetComponentInChildren<engine::Rigidbody2D>()) body->AddTorque(ITEM_TORQUE);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    // Tested for equality, so a fill grows once as the count passes its level: item 15 grows the
    // first, item 16 neither.
    if (_itemsAdded == FIRST_FILL_LEVEL) GrowFill(fillSprite1.get());
    if (_itemsAdded == SECOND_FILL_LEVEL) GrowFill(fillSprite2.get());
    ShowIndicator();
    if (OnItemAddedListener) OnItemAddedListener(_itemsAdded);
}

void BasketScript::GrowFill(engine::Object* fill) {
    if (fill) engine::Tween::Scale(*fill, engine::Vec2{1, 1}, 0.3f).SetEase(engine::Ease::SPRING);
    if (engine::AudioSource* sound = fillLevelUpdateSound.get()) sound->Play();
}

void BasketScript::ShowIndicator() {
    if (!floatingIndicatorTemplate.valid()) return;
    engine::Vec2 at = object().position().xy();
    // The centre of the body's collider is preferred; the object's own position serves when the
    // body or its collider is absent.
    if (engine::Rigidbody2D* body = basketRigidBody.get())
        if (auto* collider = body->object().GetComponentInChildren<engine::Collider>()) at = collider->bounds().center.xy();
    at += engine::Vec2{0, INDICATOR_HEIGHT};
    if (engine::Object* previous = lastIndicator_.get()) {
        // Tweens still running on the old indicator are stopped first, so they cannot work against
        // the fade.
        engine::Tween::CancelAll(*previous);
        engine::Tween::AlphaTree(*previous, 0, 0.12f).DestroyOnComplete();
    }
    engine::Object* made = world().Instantiate(floatingIndicatorTemplate, {at, 0});
    lastIndicator_ = made;
    auto* indicator = made ? made->GetComponent<FloatingMoodIndicator>() : nullptr;
    if (!indicator) {
        world().log().Error("BasketScript on \"" + object().path() + "\": the indicator template has no FloatingMoodIndicator");
        if (made) world().Destroy(made);
        return;
    }
    // The tenth item still shows its number; the eleventh shows the heart.
    if (_itemsAdded <= LAST_NUMBER_SHOWN)
        indicator->AppearWithNumber(_itemsAdded, at);
    else
        indicator->AppearWithSpriteType(Mood::SpriteType::LOVE, at);
}

}  // namespace game
