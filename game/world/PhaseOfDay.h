// The four phases of the day that tint the sky and mix the music.
#pragma once

namespace game {

enum class PhaseOfDay { SUNRISE = 0, DAY = 1, SUNSET = 2, NIGHT = 3 };

constexpr int kPhaseOfDayCount = 4;

}  // namespace game
