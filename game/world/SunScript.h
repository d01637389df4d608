// The sun: travels its arc between sunrise and sunset by the world clock and bounces when touched.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"
#include "game/world/Clock.h"
#include "game/world/ITimeObserver.h"
#include "game/util/RequiredSkeleton.h"

namespace game {

class OrbitScript;

class SunScript : public engine::Component, public ITouchable, public ITimeObserver {
public:
    engine::Ref<OrbitScript> orbitScript;
    Clock sunRise{5, 30, 0, 0.0, 0};
    Clock sunSet{20, 0, 0, 0.0, 0};

    void OnCreate() override;
    void OnTimeUpdated(Clock clock) override;
    void OnTouchUp(bool countsAsTap) override;

private:
    RequiredSkeleton skeleton_;
};

}  // namespace game
