// Told every change of the world weather (found anew on each WeatherManager::SetWeather).
#pragma once

#include "game/world/Weather.h"

namespace game {

class IWeatherObserver {
public:
    virtual ~IWeatherObserver() = default;
    virtual void OnWeatherChanged(Weather toWeather) = 0;
};

}  // namespace game
