// A hole in a solid collider: bodies lying wholly inside the hole region stop colliding with it
// and fall through; one that sticks out of the region collides again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/DelegateTrigger.h"
#include "game/input/IDelegateTrigger.h"

namespace game {


class HoleInCollider : public engine::Component, public IDelegateTrigger {
public:
    engine::Ref<DelegateTrigger> holeTrigger;  // the hole region

    // Whether both corners of the containee lie in the container. Only x and y count: depth must
    // not decide whether a body falls through.
    static bool BoundsFullyContainBounds(const engine::Bounds& container, const engine::Bounds& containee);

    void OnStart() override;
    void OnDelegateTriggerEnter2D(DelegateTrigger& trigger, engine::Collider& other) override;
    void OnDelegateTriggerStay2D(DelegateTrigger& trigger, engine::Collider& other) override;
    void OnDelegateTriggerExit2D(DelegateTrigger& trigger, engine::Collider& other) override;

private:
    void Ignore(engine::Collider& other, bool ignore);
};

}  // namespace game
