/*
 * Turns an angle into a local position on a circle round the anchor; progress and time of day are
 * both reduced to degrees first, so all placement goes through setOrbitDegrees.
 */
#include "game/world/OrbitScript.h"

#include <cmath>

#include "engine/core/Object.h"

namespace game {

void OrbitScript::setOrbitDegrees(float degrees) {
    double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    object().SetLocalPosition({static_cast<float>(std::cos(r)) * orbitRadius + anchorX,
                               static_cast<float>(std::sin(r)) * orbitRadius + anchorY, 10});
}

void OrbitScript::SetOrbitProgress(float startAngle, float progress) {
    setOrbitDegrees(progress * 360 + startAngle);
}

float OrbitScript::OrbitPhaseDegrees(double r, double s, double n) {
    if (r < s) {
        if (n < r || n > s) return -90;
        return static_cast<float>((n - r) / (s - r) * 180.0);
    }
    // The window spans midnight.
    if (s < n && n < r) return -90;
    // With rise 20:30 (0.854 of a day) and set 5:00 (0.208) the window is 0.354 long; at 0:45
    // (0.031) the elapsed part is 0.177, half of it, so 90 degrees. Equal rise and set also come
    // here and give a window of a whole day.
    double d = s - r + 1;
    return static_cast<float>((n >= r ? n - r : n + 1 - r) / d * 180.0);
}

void OrbitScript::SetOrbitPhase(const Clock& riseTime, const Clock& setTime, const Clock& clock) {
    setOrbitDegrees(
        OrbitPhaseDegrees(riseTime.GetDayProgress(), setTime.GetDayProgress(), clock.GetDayProgress()));
}

}  // namespace game
