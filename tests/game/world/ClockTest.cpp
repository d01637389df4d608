/*
 * Checks a time value made of day, hour, minute, second and a fraction of a second: which fields
 * its constructor accepts, how adding seconds carries over, and how it converts to and from a
 * count of days. Most checks go through two helpers, one comparing the whole fields and one
 * turning a constructor failure into its message. Comparison and day progress both leave the
 * fraction out, so it is checked separately where it matters.
 */
#include "game/world/Clock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using game::Clock;

// The fraction is not compared here; callers that care about it check it themselves.
void ExpectClock(const Clock& c, int day, int h, int m, int s) {
    EXPECT_EQ(c.dayNumber(), day) << c.ToString();
    EXPECT_EQ(c.hour(), h) << c.ToString();
    EXPECT_EQ(c.minute(), m) << c.ToString();
    EXPECT_EQ(c.second(), s) << c.ToString();
}

// Turns the constructor's outcome into a value so that accepted and rejected fields can share one
// table. Only std::invalid_argument is caught; another exception type would fail the calling test.
std::string ErrorOf(int h, int m, int s, double f, int d) {
    try {
        Clock c(h, m, s, f, d);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

// Upper limits are exclusive: 23:59:59 with fraction 0.999 passes, while hour 24, minute 60,
// second 60 or fraction 1.0 does not.
TEST(ClockTest, ConstructorRejectsNegativeAndOutOfRangeFields) {
    const std::string negative = "Illegal arguments: none of the Clock constructor params may be < 0";
    const std::string bounds = "Illegal arguments: some of the Clock constructor arguments out of bounds";
    struct Case {
        int h, m, s;
        double f;
        int d;
        std::string error;
    } cases[] = {
        {24, 0, 0, 0, 0, bounds},
        {0, 60, 0, 0, 0, bounds},
        {0, 0, 60, 0, 0, bounds},
        {0, 0, 0, 1.0, 0, bounds},
        {0, 0, -1, 0, 0, negative},
        {-1, 0, 0, 0, 0, negative},
        {0, -1, 0, 0, 0, negative},
        {0, 0, 0, -0.1, 0, negative},
        {0, 0, 0, 0, -1, negative},
        // A negative field wins over one out of bounds.
        {24, 0, -1, 0, 0, negative},
        {23, 59, 59, 0.999, 7, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.h, c.m, c.s, c.f, c.d), c.error)
            << c.h << ":" << c.m << ":" << c.s << " f" << c.f;
}

// For example, 90000 s is one day and one hour, so 10:00 on day 0 becomes 11:00 on day 1.
TEST(ClockTest, AddingSecondsCarriesThroughMinutesHoursAndDays) {
    struct Case {
        Clock start;
        double seconds;
        int day, h, m, s;
        double fraction;
    } cases[] = {
        {Clock(23, 59, 59, 0.5, 3), 0.6, 4, 0, 0, 0, 0.1},
        {Clock(10, 0, 0, 0.0, 0), 90000, 1, 11, 0, 0, 0},
        {Clock(10, 0, 59, 0.0, 0), 1, 0, 10, 1, 0, 0},
        {Clock(10, 59, 30, 0.0, 0), 45, 0, 11, 0, 15, 0},
        {Clock(0, 0, 0, 0.25, 2), 86400.5, 3, 0, 0, 0, 0.75},
        {Clock(12, 0, 0, 0.0, 0), 0, 0, 12, 0, 0, 0},
        {Clock(22, 0, 0, 0.0, 1), 3 * 86400 + 7200, 5, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Clock r = c.start.AddingSeconds(c.seconds);
        ExpectClock(r, c.day, c.h, c.m, c.s);
        // The fraction comes from floating-point sums such as 0.5 + 0.6 - 1, so it is compared
        // with a tolerance.
        EXPECT_NEAR(r.fraction(), c.fraction, 1e-9) << r.ToString();
    }
    // The value itself never changes.
    Clock fixed(1, 2, 3, 0.0, 4);
    (void)fixed.AddingSeconds(100);
    ExpectClock(fixed, 4, 1, 2, 3);
}

// Negative seconds are accepted as long as the result stays at or after day 0, 00:00:00.
TEST(ClockTest, AddingSecondsThatWouldRunBeforeDayZeroFails) {
    EXPECT_THROW(Clock(0, 0, 0, 0.0, 0).AddingSeconds(-1), std::invalid_argument);
    ExpectClock(Clock(0, 1, 0, 0.0, 0).AddingSeconds(-30), 0, 0, 0, 30);
}

TEST(ClockTest, DayProgressLeavesTheFractionOut) {
    EXPECT_DOUBLE_EQ(Clock(12, 0, 0, 0.9, 0).GetDayProgress(), 0.5);
    EXPECT_DOUBLE_EQ(Clock(6, 0, 0, 0.0, 3).GetNumberOfDays(), 3.25);
}

TEST(ClockTest, FromDayProgressClampsAndTruncates) {
    ExpectClock(Clock(0.5, 2), 2, 12, 0, 0);
    ExpectClock(Clock(-0.3, 1), 1, 0, 0, 0);
    ExpectClock(Clock(2.75), 2, 18, 0, 0);
    EXPECT_EQ(Clock(0.5, 2).fraction(), 0);
}

// Sums and differences of days carry rounding error; the clock must still read the whole
// second they stand for.
TEST(ClockTest, DayArithmeticLandsOnWholeSeconds) {
    Clock nineteen(19, 0, 0, 0.0, 0);
    Clock target = nineteen.AddingSeconds(9 * 3600.0);
    ExpectClock(target, 1, 4, 0, 0);
    ExpectClock(Clock(target.GetNumberOfDays()), 1, 4, 0, 0);
    // Adding the difference back may miss the target by a last bit, and plain truncation of a
    // value just below 04:00:00 would read 03:59:59.
    double v = nineteen.GetNumberOfDays() + (target.GetNumberOfDays() - nineteen.GetNumberOfDays());
    ExpectClock(Clock(v - 1.0, 1), 1, 4, 0, 0);
    // A step of 7 shares no factor with 60, so the sweep meets every second value from 0 to 59.
    for (int s = 0; s < 86400; s += 7) {
        Clock c(s / 3600, (s / 60) % 60, s % 60, 0.0, 5);
        ASSERT_EQ(Clock(c.GetNumberOfDays()), c) << c.ToString();
        ASSERT_EQ(Clock(c.GetNumberOfDays()).second(), c.second()) << c.ToString();
    }
}

TEST(ClockTest, ComparisonsIgnoreTheFraction) {
    Clock a(10, 0, 0, 0.9, 0), b(10, 0, 0, 0.1, 0);
    EXPECT_FALSE(a > b);
    EXPECT_FALSE(a < b);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);

    Clock later(10, 0, 1, 0.0, 0);
    EXPECT_TRUE(later > a);
    EXPECT_TRUE(a < later);
    EXPECT_TRUE(a != later);
    // The day number comes first.
    EXPECT_TRUE(Clock(1, 0, 0, 0.0, 1) > Clock(23, 0, 0, 0.0, 0));
    EXPECT_FALSE(Clock(10, 0, 0, 0.0, 1) == Clock(10, 0, 0, 0.0, 0));
}

}  // namespace
