// A small prop that grows out of the ground, stands for a while and shrinks away; animals may
// treat it as food, but it cannot be bitten.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/characters/IEatableObject.h"

namespace game {

class GroundPropBehavior : public engine::Component, public IEatableObject {
public:
    static constexpr float SHRINK_SECONDS = 0.3f;

    engine::RoutineHandle growRoutine, shrinkRoutine;

    void OnStart() override;
    // Shows the sprite on the first sprite renderer of the prop or below it.
    void SetSprite(const std::string& sprite);
    // Grows over duration; lifetime seconds after the call starts shrinking away.
    void SpawnAnimated(float duration, float lifetime);
    void DisappearAnimated(float delay, float duration);
    // Food that is eaten whole: edible, but not to be bitten (the eatable's default answers).
    bool IsEdible() const override { return true; }
    engine::Collider* GetEatableCollider() const override;
    engine::Object& GetEatableTransform() const override { return object(); }
    void SetEatingStarted() {}
    void SetEatingFinished() {}

    // Scale of the prop at progress t (0..1) of growing, and of shrinking.
    static engine::Vec2 GrowScale(float t);
    static engine::Vec2 ShrinkScale(float t);

private:
    engine::Routine Grow(float duration);
    engine::Routine Shrink(float delay, float duration);
};

}  // namespace game
