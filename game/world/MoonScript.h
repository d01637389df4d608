// The moon: travels its arc through the night by the world clock and bounces when touched.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"
#include "game/world/Clock.h"
#include "game/world/ITimeObserver.h"
#include "game/util/RequiredSkeleton.h"

namespace game {

class OrbitScript;

class MoonScript : public engine::Component, public ITouchable, public ITimeObserver {
public:
    engine::Ref<OrbitScript> orbitScript;
    // The hour the moon rises (20.5 is 20:30); a scene's sky may raise it earlier, so that the
    // moon already stands high in the evening. Read when the moon is made.
    float riseHour = 20.5f;
    Clock moonRise{20, 30, 0, 0.0, 0};
    Clock moonSet{5, 0, 0, 0.0, 0};

    void OnCreate() override;
    void OnTimeUpdated(Clock clock) override;
    void OnTouchUp(bool countsAsTap) override;

private:
    RequiredSkeleton skeleton_;
};

}  // namespace game
