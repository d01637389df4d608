/*
 * Cycles an animal between a hiding place and the open. HideSomewhere picks a spot and hands the
 * animal over; the discovery listener then brings it out and starts a routine that calls
 * HideSomewhere again after stayOutSeconds. isHidden tells which half of the cycle is running, and
 * the parent and sorting order saved at the start are put back at each discovery.
 */
#include "game/characters/ShyCharacterScript.h"

#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/characters/HideableCharacterBehavior.h"
#include "game/characters/ICharacterHideSpot.h"
#include "game/characters/MoodIndicatorScript.h"

namespace game {

void ShyCharacterScript::OnStart() {
    // Parent and sorting order are saved before the first hiding, since OnDiscovered restores
    // both.
    homeParent_ = engine::Ref<engine::Object>(object().parent());
    if (auto* r = GetComponent<engine::Renderer>()) sortingOrder_ = r->sortingOrder;
    auto* hideable = GetComponent<HideableCharacterBehavior>();
    if (!hideable) {
        world().log().Error("ShyCharacterScript on \"" + object().path() + "\" has no HideableCharacterBehavior");
        return;
    }
    hideable->SetOnDiscoveredListener([this] { OnDiscovered(); });
    HideSomewhere();
}

void ShyCharacterScript::HideSomewhere() {
    auto* hideable = GetComponent<HideableCharacterBehavior>();
    if (!hideable) return;
    // The spot used last is left out, so the animal changes places whenever another one is free.
    std::vector<ICharacterHideSpot*> free;
    for (ICharacterHideSpot* spot : world().FindObjectsOfType<ICharacterHideSpot>())
        if (spot != lastSpot_.get() && spot->CanHideCharacter()) free.push_back(spot);
    // The last spot is used again only when no other is free and it can still take the animal.
    if (ICharacterHideSpot* last = lastSpot_.get(); free.empty() && last && last->CanHideCharacter())
        free.push_back(last);
    if (free.empty()) return;  // nowhere to hide: it stays out in the open
    // The list is not empty here, so the upper index is never negative: three free spots give 0 to
    // 2.
    ICharacterHideSpot* spot = free[static_cast<size_t>(world().random().RangeInt(0, static_cast<int>(free.size()) - 1))];
    lastSpot_ = engine::Ref<ICharacterHideSpot>(spot);
    // Ends what is left of a hop, which would otherwise keep moving the animal after it is placed
    // in the spot.
    engine::Tween::CancelAll(object());
    spot->HideCharacter(*hideable);
    isHidden = true;
    if (auto* s = skeleton_.Get(*this)) s->SetAnimation(0, "idle", true);
    world().log().Debug("HIDDEN CHARACTER: Inside " + spot->GetName());
}

void ShyCharacterScript::OnDiscovered() {
    // Further discoveries are ignored while it is out, so one find counts once and starts one
    // hiding timer.
    if (!isHidden) return;
    isHidden = false;
    ++timesFound;
    engine::Object& self = object();
    // Out of the hiding place, back in front of the props.
    self.SetParent(homeParent_.get(), true);
    if (auto* r = GetComponent<engine::Renderer>()) r->sortingOrder = sortingOrder_;
    const engine::Vec3 p = self.position();
    // One random side serves both the hop and the facing. From x = 2 with side -1 and a
    // hopDistance of 1.6 it lands at 0.4.
    const float side = world().random().Value() < 0.5f ? -1.0f : 1.0f;
    engine::Tween::MoveX(self, p.x + side * hopDistance, 0.5f).SetEase(engine::Ease::OUT_QUAD);
    // Up for 0.25 s and down for 0.25 s, which together match the 0.5 s of the sideways move. The
    // starting height is captured so that it lands level with where it began.
    engine::Tween::MoveY(self, p.y + 0.8f, 0.25f).SetEase(engine::Ease::OUT_QUAD).OnComplete([this, y = p.y] {
        engine::Tween::MoveY(object(), y, 0.25f).SetEase(engine::Ease::IN_QUAD);
    });
    engine::Vec3 s = self.localScale();
    // The absolute value drops the facing left by an earlier hop; multiplying by side alone would
    // flip a scale that is already negative the wrong way.
    self.SetLocalScale({std::abs(s.x) * side, s.y, s.z});
    if (auto* anim = skeleton_.Get(*this)) {
        anim->SetAnimation(0, "reaction", false);
        anim->AddAnimation(0, "idle", true, 0);
    }
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
    if (auto* bubble = self.GetComponentInChildren<MoodIndicatorScript>()) bubble->SetSprite(Mood::SpriteType::LOVE, 3);
    StartRoutine(HideAgainLater());
}

engine::Routine ShyCharacterScript::HideAgainLater() {
    co_await engine::Seconds(stayOutSeconds);
    HideSomewhere();
}

}  // namespace game
