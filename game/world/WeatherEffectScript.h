// Falling snow in winter and falling leaves in autumn, following season transitions; the
// leaves enter from the left edge of the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/ISeasonChangeable.h"
#include "game/world/IWeatherObserver.h"
#include "game/world/Weather.h"

namespace game {

class WeatherEffectScript : public engine::Component, public IWeatherObserver, public ISeasonChangeable {
public:
    static constexpr float kSnowRate = 50;     // particles per second
    static constexpr float kShowAbove = 0.8f;  // transition progress at which the effects begin

    engine::Ref<engine::Object> snowEmitter;    // object of the snow's particle emitter
    engine::Ref<engine::Object> leavesEmitter;  // object of the falling leaves' emitter
    Weather currentWeather = Weather::CLEAR;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    void EnableSnowEffect(bool enable);
    void OnWeatherChanged(Weather toWeather) override { currentWeather = toWeather; }
    void OnSeasonTransitioningProgress(Season fromSeason, Season toSeason, float progress) override;

    bool isSnowing() const;
    bool areLeavesFalling() const;

private:
    // A transition that reached us before our start is already showing the season.
    bool progressReceived_ = false;
};

}  // namespace game
