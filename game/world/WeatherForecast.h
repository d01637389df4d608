// A deterministic generator of hourly weather events per world day: the same seeds give the
// same days on every platform, whatever order the days are asked for in.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "game/world/Clock.h"
#include "game/world/ITimeObserver.h"
#include "game/world/Weather.h"

namespace game {

class WeatherForecast : public engine::Component, public ITimeObserver {
public:
    static constexpr uint64_t kEventTimesSeed = 43829;
    static constexpr uint64_t kEventSeed = 918273;

    struct Forecast {
        Weather weather = Weather::CLEAR;
        Clock startTime;
        Clock endTime;
    };

    std::vector<Forecast> weatherForecasts;
    engine::Random weatherEventTimesGenerator{kEventTimesSeed};
    engine::Random weatherEventGenerator{kEventSeed};
    Clock gameTime;

    void OnTimeUpdated(Clock clock) override { gameTime = clock; }

    // The event running now (start and end exclusive), CLEAR when none.
    Weather GetWeatherNow();
    // Every forecast starting on a day in [sinceDay, untilEndOfDay].
    std::vector<Forecast> GetForecasts(int sinceDay, int untilEndOfDay);
    // Generates the days after the last generated one up to endOfDayNumber, in order.
    void GenerateForecastsUntil(int endOfDayNumber);
    std::vector<Forecast> GenerateForecastsForDay(int dayNumber);
    // -1 until a day has been generated.
    int lastGeneratedDay() const { return lastGeneratedDay_; }

private:
    int lastGeneratedDay_ = -1;
};

}  // namespace game
