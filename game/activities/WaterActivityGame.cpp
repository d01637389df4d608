/*
 * Fills a pool of flies shrunk to nothing, then brings them into play one at a time by
 * currentFlyIndex. The delayed start makes the first call to SpawnNext, and from then on callbacks
 * carry the game: SpawnNext makes this component the fly's listener, OnTapped passes the fly to
 * the fish, and OnEaten moves the index on and schedules the next SpawnNext.
 */
#include "game/activities/WaterActivityGame.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/characters/FishBehavior.h"
#include "game/characters/SmallFlyScript.h"
#include "game/util/TimeUtil.h"

namespace game {

void WaterActivityGame::OnCreate() {
    // The ten empty slots exist even when the template is missing, so SpawnNext then finds an
    // empty slot and logs it.
    smallFlyPool.assign(kFlies, {});
    if (!smallFlyTemplate.valid()) {
        world().log().Error("WaterActivityGame on \"" + object().path() + "\" has no small-fly template");
        return;
    }
    for (auto& slot : smallFlyPool) {
        engine::Object* fly = world().Instantiate(smallFlyTemplate, smallFlyContainer.get());
        if (!fly) continue;
        const engine::Vec3 s = fly->localScale();
        // Zero width and height keep a waiting fly out of sight until SpawnNext grows it.
        fly->SetLocalScale({0, 0, s.z});
        slot = fly;
    }
}

void WaterActivityGame::OnStart() { StartRoutine(StartAfterDelay()); }

engine::Routine WaterActivityGame::StartAfterDelay() {
    co_await engine::Seconds(kStartDelay);
    StartGame();
}

// Null for an empty slot, a fly without the script, or an index past the pool, as after the tenth
// fly (index 10, size 10).
SmallFlyScript* WaterActivityGame::FlyInPlay() const {
    if (currentFlyIndex < 0 || currentFlyIndex >= static_cast<int>(smallFlyPool.size())) return nullptr;
    engine::Object* fly = smallFlyPool[static_cast<size_t>(currentFlyIndex)].get();
    return fly ? fly->GetComponent<SmallFlyScript>() : nullptr;
}

void WaterActivityGame::SpawnNext() {
    SmallFlyScript* script = FlyInPlay();
    const engine::Collider* area = smallFlyArea.get();
    if (!script || !area) {
        world().log().Error(engine::Format("WaterActivityGame on \"", object().path(), "\" cannot bring fly #",
                                           currentFlyIndex, ": no fly or no fly area"));
        return;
    }
    engine::Object& fly = script->object();
    const engine::Bounds b = area->bounds();
    const float x = world().random().Range(b.min().x, b.max().x);
    // With an area from y 0 to 4, the fly starts at 7 and springs down to 0.
    fly.SetPosition({x, b.max().y + kDropHeight, fly.position().z});
    engine::Tween::MoveY(fly, b.min().y, kDropSeconds).SetEase(engine::Ease::SPRING);
    engine::Tween::Scale(fly, engine::Vec3{kFlyScale, kFlyScale, 0}, kGrowSeconds);
    script->OnAppear();
    script->listener = this;
}

void WaterActivityGame::OnTapped(SmallFlyScript& smallFly) {
    if (FishBehavior* fish = fishBehavior.get()) fish->OnEatTarget(smallFly);
}

void WaterActivityGame::OnEaten(SmallFlyScript& smallFly) {
    // Only the fly in play moves the game on, so no fly is ever counted twice.
    if (&smallFly != FlyInPlay()) return;
    // Moving on at once makes a repeated report from the same fly fail the check above, even
    // during the delay before the next one. The last fly takes the index from 9 to 10, which falls
    // through to the completion.
    ++currentFlyIndex;
    if (currentFlyIndex < kFlies) {
        TimeUtil::AfterSeconds(*this, kNextFlyDelay, [this] { SpawnNext(); });
        return;
    }
    if (engine::AudioSource* music = completionMusic.get()) music->Play();
    ActivitySceneWorld::ReportCompletion(*this, IconType::WATER_ACTIVITY_SCENE);
}

}  // namespace game
