// Food lying in the forest (a cluster of mushrooms, a few berries): edible while it is there,
// it shrinks with each bite, is gone after the last one and grows back a while later.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/characters/IEatableObject.h"

namespace game {

class FoodPileScript : public engine::Component, public IEatableObject {
public:
    int bites = 3;
    float regrowSeconds = 20;
    int bitesLeft = 0;
    bool isGrowing = false;  // eaten up, waiting to grow back

    bool IsEdible() const override { return bitesLeft > 0 && !isGrowing; }
    engine::Collider* GetEatableCollider() const override;
    engine::Object& GetEatableTransform() const override { return object(); }
    bool SupportsBiting() const override { return true; }
    void CrunchOnce() override;
    void SetEatingFinishedAction(EatingFinished finished) override { finished_ = std::move(finished); }

    void OnCreate() override;

private:
    engine::Routine GrowBack();
    engine::Vec3 fullScale_;
    EatingFinished finished_;
};

}  // namespace game
