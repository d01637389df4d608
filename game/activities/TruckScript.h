// The harvest truck: a drag anywhere spins its wheels (right drives forward, left backs up at
// half the speed), and it beeps while it rolls backwards. Its own parts never collide.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/IDraggableMovementBehaviorDelegate.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace game {

class DraggableMovementBehavior;

class TruckScript : public engine::Component, public IDraggableMovementBehaviorDelegate {
public:
    // Wheel spin per unit of drag (the behaviour's units: a viewport by default), and its limits.
    static constexpr float kSpinPerDrag = -2 * 1440;
    static constexpr float kMaxForwardSpin = 1440;  // clockwise, to the right
    static constexpr float kMaxBackwardSpin = 720;
    // Rolling left faster than this beeps.
    static constexpr float kReverseBeepSpeed = 1;

    engine::Ref<engine::Rigidbody2D> hull;
    std::vector<engine::Ref<engine::Rigidbody2D>> wheels;
    // Forced on the wheels every frame while not 0 (degrees per second).
    float constantAngularVelocity = 0;
    engine::Ref<engine::AudioSource> engineRunningSound;  // not played
    engine::Ref<engine::AudioSource> reverseBeepingSound;

    bool ControlsEnabled() const;
    void SetControlsEnabled(bool enabled);
    // Holds the wheels at deg per second with the controls off, for duration seconds.
    void SetWheelsAngularVelocity(float deg, float duration);

    void OnDraggableMovement(DraggableMovementBehavior& behavior, engine::Vec2 delta) override;
    void OnDraggableMovementEnded(DraggableMovementBehavior&) override {}

    void OnStart() override;
    void Update() override;

private:
    void SpinWheels(float degreesPerSecond);
    // Bumped by SetWheelsAngularVelocity, so only the latest hold hands the controls back.
    int hold_ = 0;
};

}  // namespace game
