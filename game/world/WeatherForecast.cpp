#include "game/world/WeatherForecast.h"

#include "engine/core/Log.h"
#include "engine/world/World.h"

namespace game {

namespace {
// [0, 1) from 32 bits, the same on every platform.
double NextUnit(engine::Random& r) {
    return r.NextU32() / 4294967296.0;
}
}  // namespace

std::vector<WeatherForecast::Forecast> WeatherForecast::GenerateForecastsForDay(int dayNumber) {
    static constexpr Weather kinds[] = {Weather::CLOUDS, Weather::CLOUDY_FULL, Weather::RAINING};
    std::vector<Forecast> out;
    int hour = 0;
    while (hour < 24) {
        if (NextUnit(weatherEventTimesGenerator) > 0.7) {
            uint32_t k = weatherEventGenerator.NextU32();
            Clock start(hour, 0, 0, 0.0, dayNumber);
            out.push_back({kinds[k % 3], start, start.AddingSeconds(3600)});
            hour += 3;  // an event and two quiet hours
        } else {
            hour += 1;
        }
    }
    return out;
}

void WeatherForecast::GenerateForecastsUntil(int endOfDayNumber) {
    // From the day after the last generated one: a day never gets a second set of events, and
    // each day's events follow from the seeds alone.
    int start = lastGeneratedDay_ + 1;
    if (start > endOfDayNumber) {
        world().log().Debug(engine::Format("Forecasts already generated to day# ", lastGeneratedDay_,
                                           " (tried generating until #", endOfDayNumber, ")"));
        return;
    }
    for (int d = start; d <= endOfDayNumber; ++d) {
        auto day = GenerateForecastsForDay(d);
        weatherForecasts.insert(weatherForecasts.end(), day.begin(), day.end());
        lastGeneratedDay_ = d;
    }
}

Weather WeatherForecast::GetWeatherNow() {
    if (lastGeneratedDay_ < gameTime.dayNumber()) GenerateForecastsUntil(gameTime.dayNumber() + 10);
    for (const auto& f : weatherForecasts)
        if (gameTime > f.startTime && gameTime < f.endTime) return f.weather;
    return Weather::CLEAR;
}

std::vector<WeatherForecast::Forecast> WeatherForecast::GetForecasts(int sinceDay, int untilEndOfDay) {
    if (lastGeneratedDay_ < untilEndOfDay) GenerateForecastsUntil(untilEndOfDay + 10);
    std::vector<Forecast> out;
    for (const auto& f : weatherForecasts) {
        int d = f.startTime.dayNumber();
        if (d >= sinceDay && d <= untilEndOfDay) out.push_back(f);
    }
    return out;
}

}  // namespace game
