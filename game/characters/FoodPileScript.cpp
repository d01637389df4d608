/*
 * Counts bites down in CrunchOnce and shows the rest by scale; the last bite starts GrowBack,
 * which refills the count after regrowSeconds.
 */
#include "game/characters/FoodPileScript.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"

namespace game {

void FoodPileScript::OnCreate() {
    fullScale_ = object().localScale();
    bitesLeft = bites;
}

engine::Collider* FoodPileScript::GetEatableCollider() const { return GetComponent<engine::Collider>(); }

void FoodPileScript::CrunchOnce() {
    if (!IsEdible()) return;
    --bitesLeft;
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
    if (bitesLeft > 0) {
        // With 3 bites, 2 left gives 0.8 of the full size and 1 left gives 0.6, so what remains
        // stays visible.
        const float f = 0.4f + 0.6f * static_cast<float>(bitesLeft) / static_cast<float>(bites);
        engine::Tween::Scale(object(), engine::Vec3{fullScale_.x * f, fullScale_.y * f, fullScale_.z}, 0.2f)
            .SetEase(engine::Ease::OUT_BACK);
        return;
    }
    isGrowing = true;
    engine::Tween::Scale(object(), engine::Vec3{0, 0, fullScale_.z}, 0.3f);
    // Told after the last bite; the eater may let go of it at once.
    if (auto done = std::move(finished_)) {
        // Emptied before the call, so a new action set by the eater is kept.
        finished_ = nullptr;
        done(*this);
    }
    StartRoutine(GrowBack());
}

engine::Routine FoodPileScript::GrowBack() {
    co_await engine::Seconds(regrowSeconds);
    engine::Tween::Scale(object(), fullScale_, 0.6f).SetEase(engine::Ease::SPRING);
    // Edible again as the growing starts, not when it ends.
    bitesLeft = bites;
    isGrowing = false;
}

}  // namespace game
