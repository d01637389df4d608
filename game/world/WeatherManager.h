// Holds the world's current weather and tells the scene's weather observers when it changes.
#pragma once

#include "engine/core/Component.h"
#include "game/world/IWeatherObserver.h"
#include "game/world/Weather.h"

namespace game {

class WeatherManager : public engine::Component {
public:
    using Weather = game::Weather;

    Weather GetWeather() const { return currentWeather; }
    float GetWeatherIntensity() const { return weatherIntensity; }
    // animationDuration is accepted for callers and not used.
    void SetWeather(Weather weather, float intensity, float animationDuration);

    Weather currentWeather = Weather::CLEAR;
    float weatherIntensity = 0;
};

}  // namespace game
