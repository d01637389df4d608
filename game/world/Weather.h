// The kinds of world weather.
#pragma once

namespace game {

enum class Weather { CLEAR = 0, CLOUDS = 1, CLOUDY_FULL = 2, RAINING = 3 };

}  // namespace game
