/*
 * Turns drags into wheel spin and watches the hull's speed for the reverse beep. A timed hold can
 * take over: it disables dragging and sets constantAngularVelocity, which Update writes to the
 * wheels each frame until the hold's timer clears it.
 */
#include "game/activities/TruckScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/World.h"
#include "game/input/DraggableMovementBehavior.h"
#include "game/util/TimeUtil.h"

namespace game {

void TruckScript::OnStart() {
    if (auto* behavior = GetComponent<DraggableMovementBehavior>())
        behavior->behaviorDelegate = this;
    else
        world().log().Error("TruckScript on \"" + object().path() + "\": no DraggableMovementBehavior");
    if (!hull) world().log().Error("TruckScript on \"" + object().path() + "\": no hull");
    // Visits each pair of colliders once, as j starts after i: three parts make three calls.
    // Colliders added to the truck later are not covered.
    std::vector<engine::Collider*> parts = object().GetComponentsInChildren<engine::Collider>();
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) world().physics().IgnoreCollision(*parts[i], *parts[j]);
}

bool TruckScript::ControlsEnabled() const {
    auto* behavior = GetComponent<DraggableMovementBehavior>();
    return behavior && behavior->IsDraggingEnabled;
}

void TruckScript::SetControlsEnabled(bool enabled) {
    if (auto* behavior = GetComponent<DraggableMovementBehavior>()) behavior->IsDraggingEnabled = enabled;
}

void TruckScript::SpinWheels(float degreesPerSecond) {
    for (auto& w : wheels)
        if (auto* wheel = w.get()) wheel->SetAngularVelocity(degreesPerSecond);
}

void TruckScript::OnDraggableMovement(DraggableMovementBehavior&, engine::Vec2 delta) {
    // Positive drag gives negative, clockwise spin. A delta of 0.25 gives -720, 0.5 reaches the
    // forward limit of -1440, and -0.25 already reaches the backward limit of 720.
    SpinWheels(std::clamp(delta.x * kSpinPerDrag, -kMaxForwardSpin, kMaxBackwardSpin));
}

void TruckScript::Update() {
    if (constantAngularVelocity != 0) SpinWheels(constantAngularVelocity);
    auto* beep = reverseBeepingSound.get();
    auto* body = hull.get();
    if (!beep || !body) return;
    if (body->velocity().x < -kReverseBeepSpeed) {
        // Play is called only when the beep is silent, so it isn't restarted every frame. At
        // exactly -1 the truck doesn't beep.
        if (!beep->IsPlaying()) beep->Play();
    } else if (beep->IsPlaying()) {
        beep->Stop();
    }
}

void TruckScript::SetWheelsAngularVelocity(float deg, float duration) {
    SetControlsEnabled(false);
    constantAngularVelocity = deg;
    // Each timer remembers its own number. If a second hold starts before the first ends, hold_ is
    // 2 and the first timer, carrying 1, does nothing, so the controls stay off until the second
    // expires.
    const int hold = ++hold_;
    TimeUtil::AfterSeconds(*this, duration, [self = engine::Ref<TruckScript>(this), hold] {
        auto* truck = self.get();
        if (!truck || truck->hold_ != hold) return;
        truck->SetControlsEnabled(true);
        truck->constantAngularVelocity = 0;
    });
}

}  // namespace game
