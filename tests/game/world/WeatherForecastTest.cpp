/*
 * Checks the weather forecast, which is generated day by day from fixed seeds and extended on
 * demand. Each test creates its own forecast components in a bare test world and compares their
 * event lists or steps the time by hand. Because generation is repeatable, two fresh components
 * can stand as reference for each other, and the first day can be pinned to exact values.
 */
#include "game/world/WeatherForecast.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

using game::Clock;
using game::Weather;
using Forecast = game::WeatherForecast::Forecast;

class ForecastTest : public ::testing::Test {
protected:
    // Each call gives a separate component with the same default seeds and nothing generated by
    // another.
    game::WeatherForecast* Make() {
        return tw->CreateObject("Forecast")->AddComponent<game::WeatherForecast>();
    }
    testing_support::TestWorld tw;
};

// The sizes are compared first, which keeps the index into b in range. Clock comparison ignores
// fractions of a second.
bool Same(const std::vector<Forecast>& a, const std::vector<Forecast>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].weather != b[i].weather || a[i].startTime != b[i].startTime || a[i].endTime != b[i].endTime)
            return false;
    return true;
}

TEST_F(ForecastTest, TheSameSeedsGiveTheSameDays) {
    auto* a = Make();
    auto* b = Make();
    EXPECT_TRUE(Same(a->GetForecasts(0, 30), b->GetForecasts(0, 30)));
    // Two empty lists would also count as the same, so the comparison needs at least one event.
    EXPECT_FALSE(a->GetForecasts(0, 30).empty());
}

// Pinned, so that a change of generator (or of how it is drawn from) shows up: forecasts must be
// the same on every platform and in every version.
TEST_F(ForecastTest, TheFirstDayIsPinned) {
    // Both day bounds are inclusive: 0 to 0 asks for day 0 alone.
    auto day0 = Make()->GetForecasts(0, 0);
    ASSERT_FALSE(day0.empty());
    std::vector<int> hours;
    for (const auto& f : day0) hours.push_back(f.startTime.hour());
    std::vector<Weather> kinds;
    for (const auto& f : day0) kinds.push_back(f.weather);
    EXPECT_EQ(hours, (std::vector<int>{9, 13, 16, 20}));
    EXPECT_EQ(kinds, (std::vector<Weather>{Weather::CLOUDS, Weather::CLOUDY_FULL, Weather::CLOUDY_FULL,
                                           Weather::CLOUDY_FULL}));
}

// An event lasts one hour and two quiet hours follow, so starts within a day lie at least 3 hours
// apart and no more than 24 / 3 = 8 fit.
TEST_F(ForecastTest, EventsAreOneHourOnWholeHoursAtLeastTwoQuietHoursApart) {
    auto* f = Make();
    auto all = f->GetForecasts(0, 200);
    std::map<int, std::vector<Forecast>> byDay;
    // Days without events get no entry, so the size of the map is the number of days with weather.
    for (const auto& e : all) byDay[e.startTime.dayNumber()].push_back(e);
    int rainy = 0;
    for (const auto& [day, events] : byDay) {
        EXPECT_LE(events.size(), 8u) << "day " << day;
        for (size_t i = 0; i < events.size(); ++i) {
            const auto& e = events[i];
            EXPECT_EQ(e.startTime.minute(), 0);
            EXPECT_EQ(e.startTime.second(), 0);
            EXPECT_EQ(e.endTime, e.startTime.AddingSeconds(3600));
            EXPECT_NE(e.weather, Weather::CLEAR);
            if (e.weather == Weather::RAINING) ++rainy;
            // The gap is checked within a day only; the last event of one day is not compared with
            // the first of the next.
            if (i > 0) {
                EXPECT_GE(e.startTime.hour() - events[i - 1].startTime.hour(), 3) << "day " << day;
            }
        }
    }
    EXPECT_GT(rainy, 0);
    EXPECT_GT(byDay.size(), 150u);
}

// Extending the forecast starts from the day after the last generated one: asking in pieces gives
// the same days as asking at once, and no day gets a second set of events.
TEST_F(ForecastTest, ExtendingInPiecesGivesTheSameDaysAsAtOnce) {
    auto* pieces = Make();
    pieces->GenerateForecastsUntil(3);
    // Asking for the same day twice must add nothing.
    pieces->GenerateForecastsUntil(3);
    pieces->GenerateForecastsUntil(12);
    pieces->GenerateForecastsUntil(40);
    auto* once = Make();
    once->GenerateForecastsUntil(40);
    EXPECT_TRUE(Same(pieces->weatherForecasts, once->weatherForecasts));
    EXPECT_EQ(pieces->lastGeneratedDay(), 40);
    // Strictly rising start times would break if a day were generated twice or out of order.
    for (size_t i = 1; i < pieces->weatherForecasts.size(); ++i)
        EXPECT_TRUE(pieces->weatherForecasts[i].startTime > pieces->weatherForecasts[i - 1].startTime);
}

// Asking for an earlier day leaves the list as it is and only logs a line.
TEST_F(ForecastTest, AlreadyGeneratedDaysAreNotGeneratedAgain) {
    auto* f = Make();
    f->GenerateForecastsUntil(10);
    size_t n = f->weatherForecasts.size();
    f->GenerateForecastsUntil(5);
    EXPECT_EQ(f->weatherForecasts.size(), n);
    EXPECT_TRUE(tw.HasLine("Forecasts already generated to day# 10 (tried generating until #5)"));
}

TEST_F(ForecastTest, WeatherNowIsTheEventRunningWithBothEndsExclusive) {
    auto* f = Make();
    auto day0 = f->GetForecasts(0, 0);
    ASSERT_FALSE(day0.empty());
    const Forecast& e = day0.front();
    // Hands the forecast its current time directly, as there is no world clock in this test. At
    // the exact start the weather is still CLEAR; one second later the event counts.
    f->OnTimeUpdated(e.startTime);
    EXPECT_EQ(f->GetWeatherNow(), Weather::CLEAR);
    f->OnTimeUpdated(e.startTime.AddingSeconds(1));
    EXPECT_EQ(f->GetWeatherNow(), e.weather);
    f->OnTimeUpdated(e.endTime.AddingSeconds(-1));
    EXPECT_EQ(f->GetWeatherNow(), e.weather);
    f->OnTimeUpdated(e.endTime);
    Weather atEnd = f->GetWeatherNow();
    EXPECT_TRUE(atEnd == Weather::CLEAR || e.endTime == day0.back().startTime) << static_cast<int>(atEnd);

    // Far days are generated when asked for.
    f->OnTimeUpdated(Clock(12, 0, 0, 0.0, 500));
    (void)f->GetWeatherNow();
    // Asking on day 500 generates ten days beyond it, up to day 510.
    EXPECT_EQ(f->lastGeneratedDay(), 510);
}

}  // namespace
