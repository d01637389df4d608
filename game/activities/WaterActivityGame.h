// The water game of the pond scene: small flies drop in over the pond one at a time; a tapped fly
// sends the fish for it, and when the tenth has been eaten the scene completes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/characters/ISmallFlyListener.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class FishBehavior;

class WaterActivityGame : public engine::Component, public ISmallFlyListener {
public:
    static constexpr int kFlies = 10;
    static constexpr float kStartDelay = 3;
    static constexpr float kDropHeight = 3, kDropSeconds = 1, kGrowSeconds = 0.3f, kFlyScale = 2;
    // The next fly drops in once the eaten one has gone into the fish, never beside it.
    static constexpr float kNextFlyDelay = 0.4f;

    engine::Template smallFlyTemplate;
    engine::Ref<engine::Object> smallFlyContainer;
    engine::Ref<engine::Collider> smallFlyArea;
    engine::Ref<FishBehavior> fishBehavior;
    engine::Ref<engine::AudioSource> completionMusic;
    std::vector<engine::Ref<engine::Object>> smallFlyPool;
    int currentFlyIndex = 0;

    void StartGame() { SpawnNext(); }
    void SpawnNext();
    void OnTapped(SmallFlyScript& smallFly) override;
    void OnEaten(SmallFlyScript& smallFly) override;

    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine StartAfterDelay();
    SmallFlyScript* FlyInPlay() const;
};

}  // namespace game
