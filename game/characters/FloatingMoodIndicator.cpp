/*
 * Shows one icon and then removes its own object. The number and sprite type entries both resolve
 * an icon and meet in AppearWithSprite, which sets the anchor and starts the tweens; from then on
 * Update moves the object. Whatever has no icon ends in Discard instead.
 */
#include "game/characters/FloatingMoodIndicator.h"

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"

namespace game {

FloatingMoodIndicator* FloatingMoodIndicator::InstantiateWithNumber(engine::World& world, const engine::Template& t,
                                                                    int number, engine::Vec2 fromPoint) {
    engine::Object* o = world.Instantiate(t);
    if (!o) return nullptr;
    auto* indicator = o->GetComponent<FloatingMoodIndicator>();
    if (!indicator) {
        world.log().Error("template \"" + t.resourcePath + "\" has no FloatingMoodIndicator");
        // The object was already made, so it is removed here, or a useless copy would stay in the
        // scene.
        world.Destroy(o);
        return nullptr;
    }
    indicator->AppearWithNumber(number, fromPoint);
    return indicator;
}

void FloatingMoodIndicator::OnStart() {
    // Starts at nothing; an appear asked for before this frame grows it from here.
    engine::Vec3 s = object().localScale();
    object().SetLocalScale({0, 0, s.z});
}

void FloatingMoodIndicator::AppearWithSpriteType(Mood::SpriteType spriteType, engine::Vec2 fromPoint) {
    std::string path = Mood::GetAssetPathFor(spriteType);
    if (path.empty()) {
        Discard(std::string("Sprite type not supported: ") + Mood::Name(spriteType));
        return;
    }
    AppearWithSprite(Mood::LoadIcon(world(), path), fromPoint);
}

void FloatingMoodIndicator::AppearWithNumber(int number, engine::Vec2 fromPoint) {
    std::string path = Mood::GetAssetPathFor(number, world().log());
    if (path.empty()) {
        Discard("Number sprite not supported: #" + std::to_string(number));
        return;
    }
    AppearWithSprite(Mood::LoadIcon(world(), path), fromPoint);
}

void FloatingMoodIndicator::AppearWithSprite(const std::string& icon, engine::Vec2 fromPoint) {
    if (icon.empty()) {
        Discard("floating indicator \"" + object().path() + "\" has no icon to show");
        return;
    }
    // Update does nothing until this is set, since appearX and appearTime mean nothing before.
    appeared_ = true;
    appearTime = static_cast<float>(world().time().time());
    appearX = fromPoint.x;
    object().SetPosition({fromPoint.x, fromPoint.y, 0});
    if (auto* r = object().GetComponent<engine::SpriteRenderer>()) r->sprite = icon;
    engine::Tween::Scale(object(), engine::Vec2{2, 2}, 0.3f).SetEase(engine::Ease::SPRING);
    // The fade starts after 2 s and lasts 0.6 s, so the object is destroyed 2.6 s after appearing,
    // which is kLifeSeconds; change them together.
    engine::Tween::AlphaTree(object(), 0, 0.6f).SetDelay(2).DestroyOnComplete();
}

void FloatingMoodIndicator::Update() {
    if (!appeared_) return;
    const float t = static_cast<float>(world().time().time());
    engine::Vec3 p = object().position();
    // The x is computed afresh from appearX, swaying one unit to either side about every 3.1 s,
    // while y builds on the current position at 4 units a second, about 10 units over the whole
    // life.
    object().SetPosition({appearX + std::sin(2 * (t - appearTime)), p.y + 4 * world().time().deltaTime(), p.z});
}

void FloatingMoodIndicator::Discard(const std::string& why) {
    world().log().Error(why);
    world().Destroy(&object());
}

}  // namespace game
