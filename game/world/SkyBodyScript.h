// The sun or the moon: travels its arc between its rise and its set by the world clock and
// bounces when touched. The two differ only in their times and animations (SunScript.h and
// MoonScript.h give them their names in the scene data).
#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/ITouchable.h"
#include "game/util/RequiredSkeleton.h"
#include "game/world/Clock.h"
#include "game/world/ITimeObserver.h"

namespace game {

class OrbitScript;

class SkyBodyScript : public engine::Component, public ITouchable, public ITimeObserver {
public:
    struct Kind {
        Clock rise, set;
        const char* idle1;        // looped on track 1
        const char* idle2;        // looped on track 2
        int bounceTrack;          // where a touch plays "reaction_bounce"
        const char* afterBounce;  // queued on that track after the bounce, or null
    };
    static const Kind kSun, kMoon;

    engine::Ref<OrbitScript> orbitScript;
    Clock rise, set;
    // The hour it rises (20.5 is 20:30), in place of its kind's; a scene's sky may raise the moon
    // earlier, so that it already stands high in the evening. Read when the body is made.
    float riseHour = std::numeric_limits<float>::quiet_NaN();

    explicit SkyBodyScript(const Kind& kind) : rise(kind.rise), set(kind.set), kind_(kind) {}

    void OnCreate() override;
    void OnTimeUpdated(Clock clock) override;
    // Any touch-up bounces, tap or not.
    void OnTouchUp(bool countsAsTap) override;

private:
    const Kind& kind_;
    RequiredSkeleton skeleton_;
};

}  // namespace game
