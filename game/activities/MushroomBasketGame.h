// The mushroom basket game of the fall scene: mushrooms pop up in a row of places, a tapped one
// jumps and flies into the basket, more may stand at once as the basket fills, and the fortieth
// in the basket completes the scene.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/props/IMushroomListener.h"

namespace engine {
class AudioSource;
}

namespace game {

class MushroomBasketGame : public engine::Component, public IMushroomListener {
public:
    static constexpr float SPAWN_TICK_SECONDS = 0.5f;
    // With few places free, a mushroom may appear only on every this-many-th tick.
    static constexpr int SLOW_TICKS = 6;
    static constexpr int COMPLETION_TOTAL = 40;
    static constexpr float JUMP_HEIGHT_Y = 7;
    static constexpr float JUMP_SECONDS = 0.6f;
    static constexpr float FLIGHT_SECONDS = 0.4f;

    engine::Ref<engine::Object> mushroomBasket;
    engine::Template mushroomTemplate;
    engine::Ref<engine::Object> mushroomSpawnArea;
    engine::Ref<engine::AudioSource> sceneCompletedSound;
    int MaxMushroomCount = 5;
    int CurrentMushroomMaxCount = 2;
    int mushroomCount = 0;
    std::vector<int> availablePositions;
    std::array<engine::Ref<engine::Object>, 6> mushrooms;

    void OnStart() override;
    void OnMushroomTapped(engine::Object& mushroomContainer) override;
    void OnItemAddedToBasket(int totalCount);

private:
    void SpawnTick();
    void Spawn();
    void CountInBasket();

    int tick_ = 0;
};

}  // namespace game
