// Places an object on a circle by angle, by progress or by the world clock (the sun and moon).
#pragma once

#include "engine/core/Component.h"
#include "game/world/Clock.h"

namespace game {

class OrbitScript : public engine::Component {
public:
    float orbitRadius = 10;
    bool orbitClockwise = true;      // kept for data; the placement does not use it
    float anchorY = 0, anchorX = 0;  // centre, in the parent's local space

    // 0 is right of the anchor, 90 above, 180 left, -90 below.
    void setOrbitDegrees(float degrees);
    void SetOrbitProgress(float startAngle, float progress);
    // Rises on the right at 0, culminates at 90 and sets on the left at 180 between the rise
    // and set times of day; waits below the anchor (-90) the rest of the day.
    void SetOrbitPhase(const Clock& riseTime, const Clock& setTime, const Clock& clock);
    static float OrbitPhaseDegrees(double rise, double set, double now);
};

}  // namespace game
