/*
 * Builds the child's reward stars above their resting places and then drops them in. ResetContents
 * replaces the old stars with new ones from the saved count and schedules Appear, which tweens
 * each surviving star down and adds its bobbing on landing. The two share starObjects, whose order
 * sets both the drawing order and the drop order.
 */
#include "game/home/EarnedStarsContainer.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/app/SavedGameState.h"
#include "game/characters/SineMovement.h"
#include "game/util/FindService.h"
#include "game/util/TimeUtil.h"

namespace game {

void EarnedStarsContainer::OnStart() {
    ResetContents();
}

void EarnedStarsContainer::ResetContents() {
    for (auto& star : starObjects)
        if (star) world().Destroy(&star->object());
    starObjects.clear();

    int n = 0;
    // Without a saved game in the scene n stays 0 and no star is made.
    if (SavedGameState* saved = FindService<SavedGameState>(world())) n = saved->savedGame().rewardStarCount;
    // A tampered record must not fill the screen (or memory) with stars.
    n = std::clamp(n, 0, SavedGameState::kMaxStars);

    engine::Random& random = world().random();
    const engine::Vec3 c = object().position();
    for (int i = 0; i < n; ++i) {
        engine::Object* star = world().CreateObject("reward star", &object());
        auto* sway = star->AddComponent<SineMovement>();
        // A quarter cycle per second gives one full swing in 4 s, up to 45 degrees either way; the
        // random phase keeps the stars from swinging in step.
        sway->radialSpeedRotation = 0.25f;
        sway->offsetDeg = 45;
        sway->randomInitialPhase = true;
        auto* sprite = star->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = starSprite;
        sprite->SetSortingLayer(kStarSortingLayer);
        sprite->sortingOrder = kFirstSortingOrder + i;
        const float a = random.Range(-1.0f, 1.0f);
        const float b = random.Range(-1.0f, 1.0f);
        // Raised by the same kDropHeight that Appear takes off again: with c.y 2 and b 0.5 the
        // star waits at 10.5 and lands at 2.5.
        star->SetPosition({c.x + a, c.y + b + kDropHeight, 0});
        const float s = random.Range(0.9f, 1.1f);
        star->SetLocalScale({s, s, 1});
        starObjects.emplace_back(sprite);
    }
    TimeUtil::AfterSeconds(*this, kAppearDelaySeconds, [this] { Appear(); });
}

void EarnedStarsContainer::Appear() {
    for (size_t i = 0; i < starObjects.size(); ++i) {
        engine::SpriteRenderer* sprite = starObjects[i].get();
        if (!sprite) continue;
        engine::Object& star = sprite->object();
        engine::Ref<engine::Object> starRef(&star);
        // The target is measured from where the star is now, so Appear should run once per
        // ResetContents; a further run lowers the stars by another 8 units. Star 3 waits 0.6 s and
        // lands 1.6 s after this call.
        engine::Tween::MoveY(star, star.position().y - kDropHeight, kDropSeconds)
            .SetEase(engine::Ease::OUT_BACK)
            .SetDelay(kDropStaggerSeconds * static_cast<float>(i))
            .OnComplete([starRef] {
                // The star may be destroyed before its tween completes, so the callback holds a
                // Ref and checks it.
                if (!starRef) return;
                auto* bob = starRef->AddComponent<SineMovement>();
                bob->radialSpeedY = 0.5f;
                bob->offsetY = 0.25f;
            });
    }
}

}  // namespace game
