/*
 * Grows mushrooms in a row and sends tapped ones to the basket. A repeating tick spawns one when a
 * position is free and the current limit allows it; a tap frees the position, starts the flight,
 * and a timer then has the basket count. The basket calls back with its total, which raises the
 * limit or completes the scene. The mushrooms list, availablePositions and mushroomCount must
 * change together.
 */
#include "game/activities/MushroomBasketGame.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/props/BasketScript.h"
#include "game/props/MushroomContainerScript.h"
#include "game/util/TimeUtil.h"

namespace game {

namespace {
BasketScript* BasketOf(engine::Object* basket) { return basket ? basket->GetComponent<BasketScript>() : nullptr; }
}  // namespace

void MushroomBasketGame::OnStart() {
    if (BasketScript* basket = BasketOf(mushroomBasket.get()))
        basket->OnItemAddedListener = [this](int total) { OnItemAddedToBasket(total); };
    else
        world().log().Error("MushroomBasketGame on \"" + object().path() + "\": the basket has no BasketScript");
    // Positions are indexes into mushrooms, so there may not be more of them than that list has
    // slots.
    MaxMushroomCount = std::clamp(MaxMushroomCount, 1, static_cast<int>(mushrooms.size()));
    availablePositions.clear();
    for (int p = 0; p < MaxMushroomCount; ++p) availablePositions.push_back(p);
    TimeUtil::Repeat(*this, SPAWN_TICK_SECONDS, [this] {
        SpawnTick();
        // Returning true keeps the ticks coming, also after the scene has been completed.
        return true;
    }, false);
}

void MushroomBasketGame::SpawnTick() {
    tick_ = (tick_ + 1) % SLOW_TICKS;
    const size_t free = availablePositions.size();
    // With more than two free positions each tick may spawn; with one or two, just the tick where
    // the counter wraps to 0, once in SLOW_TICKS; with none, no tick does.
    if (free <= 2 && (tick_ != 0 || free == 0)) return;
    if (mushroomCount >= CurrentMushroomMaxCount) return;
    Spawn();
}

void MushroomBasketGame::Spawn() {
    engine::Object* area = mushroomSpawnArea.get();
    auto* areaRenderer = area ? area->GetComponent<engine::Renderer>() : nullptr;
    if (!areaRenderer || !mushroomTemplate.valid()) {
        world().log().Error("MushroomBasketGame on \"" + object().path() + "\": no spawn area renderer or mushroom template");
        return;
    }
    engine::Object* mushroom = world().Instantiate(mushroomTemplate, area);
    if (!mushroom) return;
    if (auto* container = mushroom->GetComponent<MushroomContainerScript>()) {
        container->SetRandomSkin();
        container->Appear();
        container->SetMushroomListener(this);
    } else {
        world().log().Error("MushroomBasketGame: the mushroom template has no MushroomContainerScript");
    }
    // The last free place in the list is drawn only when it is the only one.
    const int last = std::max(0, static_cast<int>(availablePositions.size()) - 2);
    // Tapped positions are added at the end of the list, so leaving out the last entry avoids
    // regrowing at once where a mushroom was just picked. Five free positions draw from indexes 0
    // to 3; a single one gives index 0.
    const auto i = static_cast<size_t>(world().random().RangeInt(0, last));
    const int p = availablePositions[i];
    availablePositions.erase(availablePositions.begin() + static_cast<std::ptrdiff_t>(i));
    const engine::Bounds b = areaRenderer->bounds();
    // The area's width is split evenly: 12 units and 6 positions make cells of 2, and position 4
    // lies 8 units from the left edge.
    const float cell = b.size.x / static_cast<float>(MaxMushroomCount);
    mushroom->SetPosition({b.min().x + cell * static_cast<float>(p), b.center.y, mushroom->position().z});
    mushrooms[static_cast<size_t>(p)] = mushroom;
    mushroomCount += 1;
}

void MushroomBasketGame::OnMushroomTapped(engine::Object& mushroomContainer) {
    auto it = std::find_if(mushrooms.begin(), mushrooms.end(),
                           [&](const engine::Ref<engine::Object>& m) { return m.get() == &mushroomContainer; });
    if (it == mushrooms.end()) {
        world().log().Debug("Mushroom tapped twice: ignoring");
        return;
    }
    *it = nullptr;
    // The slot's index is the position itself. It is free from the tap on, while the mushroom is
    // still in the air.
    availablePositions.push_back(static_cast<int>(it - mushrooms.begin()));
    mushroomCount -= 1;

    engine::Object* m = &mushroomContainer;
    engine::Ref<engine::Object> basket = mushroomBasket;
    engine::Tween::MoveY(*m, JUMP_HEIGHT_Y, JUMP_SECONDS).SetEase(engine::Ease::IN_OUT_BACK).OnComplete([m, basket] {
        // Without a basket the mushroom still shrinks and is destroyed, just without flying
        // anywhere.
        if (engine::Object* b = basket.get()) engine::Tween::Move(*m, b->position().xy(), FLIGHT_SECONDS);
        engine::Tween::Scale(*m, engine::Vec2{0, 0}, FLIGHT_SECONDS).DestroyOnComplete();
    });
    // The count is the game's own: it comes even when the mushroom is gone before it lands.
    TimeUtil::AfterSeconds(*this, JUMP_SECONDS + FLIGHT_SECONDS, [this] { CountInBasket(); });
}

void MushroomBasketGame::CountInBasket() {
    // The basket answers through the listener set in OnStart, which brings the new total to
    // OnItemAddedToBasket.
    if (BasketScript* basket = BasketOf(mushroomBasket.get())) basket->OnItemAdded();
}

void MushroomBasketGame::OnItemAddedToBasket(int totalCount) {
    // The cases match exact totals: 10 raises the limit to 4, and 11 to 19 leave it there.
    switch (totalCount) {
        case 5: CurrentMushroomMaxCount = 3; break;
        case 10: CurrentMushroomMaxCount = 4; break;
        case 20: CurrentMushroomMaxCount = 5; break;
        case COMPLETION_TOTAL:
            if (engine::AudioSource* sound = sceneCompletedSound.get()) sound->Play();
            ActivitySceneWorld::ReportCompletion(*this, IconType::FALL_ACTIVITY_SCENE);
            break;
        default: break;
    }
}

}  // namespace game
