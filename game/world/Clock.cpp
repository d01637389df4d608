/*
 * Builds validated time values and does carrying arithmetic on them. The field constructor checks
 * ranges, and AddingSeconds sends its result through it, so a sum that falls before day 0 throws.
 * The two constructors from a day progress share InitWithDayProgress, which works in whole
 * seconds. Comparisons use the day number and the day progress, so they do not see the fraction.
 */
#include "game/world/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace game {

namespace {
constexpr double kSecondsPerDay = 86400.0;

// Integer division rounding towards negative infinity, so carries stay right for any input.
int FloorDiv(long long a, long long b) {
    // Plain division truncates towards zero, which would lose the borrow. For a = -1 and b = 60
    // this gives -((1 + 59) / 60) = -1.
    return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}
// For b > 0 the result lies in 0..b-1: FloorMod(-1, 60) = -1 + 60 = 59.
int FloorMod(long long a, long long b) {
    return static_cast<int>(a - static_cast<long long>(FloorDiv(a, b)) * b);
}
}  // namespace

Clock::Clock(int hour, int minute, int second, double fraction, int dayNumber) {
    if (hour < 0 || minute < 0 || second < 0 || fraction < 0 || dayNumber < 0)
        throw std::invalid_argument("Illegal arguments: none of the Clock constructor params may be < 0");
    if (hour > 23 || minute >= 60 || second >= 60 || fraction >= 1)
        throw std::invalid_argument(
            "Illegal arguments: some of the Clock constructor arguments out of bounds");
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    fraction_ = fraction;
    dayNumber_ = dayNumber;
}

Clock::Clock(double dayProgress, int dayNumber) {
    InitWithDayProgress(dayProgress, dayNumber);
}

Clock::Clock(double numberOfDays) {
    // 2.25 becomes day 2 with progress 0.25, which is 06:00:00. A negative input floors to a
    // negative day and is rejected.
    double whole = std::floor(numberOfDays);
    InitWithDayProgress(numberOfDays - whole, static_cast<int>(whole));
}

void Clock::InitWithDayProgress(double dayProgress, int dayNumberPart) {
    if (dayNumberPart < 0)
        throw std::invalid_argument("Illegal arguments: none of the Clock constructor params may be < 0");
    dayProgress = std::clamp(dayProgress, 0.0, 1.0);
    double s = dayProgress * kSecondsPerDay;
    // A progress computed as a sum or difference of days carries rounding error in the last
    // bits; a time that should read 04:00:00 must not come out as 03:59:59.
    double nearest = std::round(s);
    if (std::abs(s - nearest) < 1e-4) s = nearest;
    // The cast drops what is left of a second. Progress 0.26 gives 22464 seconds, which split into
    // 06:14:24.
    long long total = static_cast<long long>(s);
    dayNumber_ = dayNumberPart;
    hour_ = static_cast<int>(total / 3600);
    minute_ = static_cast<int>((total / 60) % 60);
    second_ = static_cast<int>(total % 60);
    fraction_ = 0;
}

Clock Clock::AddingSeconds(double secondsWithFraction) const {
    // Beyond about 68 years of seconds the carries would overflow; nothing real gets near.
    if (!std::isfinite(secondsWithFraction) || std::abs(secondsWithFraction) > 2.0e9)
        throw std::invalid_argument(
            "Illegal arguments: some of the Clock constructor arguments out of bounds");
    // Flooring leaves a fraction that is not negative even when going back. Adding -0.25 to d1
    // 00:00:00 gives whole = -1 and f = 0.75; the borrow then runs through all fields to d0
    // 23:59:59.750.
    double whole = std::floor(secondsWithFraction);
    double f = (secondsWithFraction - whole) + fraction_;
    // The two fractions can add up to a second or more; carrying that over keeps the rest below 1,
    // as the constructor demands.
    double fWhole = std::floor(f);
    long long secs = static_cast<long long>(whole) + static_cast<long long>(fWhole) + second_;
    long long mins = minute_ + static_cast<long long>(FloorDiv(secs, 60));
    long long hours = hour_ + static_cast<long long>(FloorDiv(mins, 60));
    long long days = FloorDiv(hours, 24);
    // The constructor rejects a result that would run before day 0.
    return Clock(FloorMod(hours, 24), FloorMod(mins, 60), FloorMod(secs, 60), f - fWhole,
                 static_cast<int>(dayNumber_ + days));
}

double Clock::GetDayProgress() const {
    return (hour_ * 3600.0 + minute_ * 60.0 + second_) / kSecondsPerDay;
}

double Clock::GetNumberOfDays() const {
    return dayNumber_ + GetDayProgress();
}

std::string Clock::ToString() const {
    char buf[64];
    // Milliseconds are cut off, not rounded, so 0.9996 prints as .999 and not as a four-digit
    // .1000.
    std::snprintf(buf, sizeof buf, "d%d %02d:%02d:%02d.%03d", dayNumber_, hour_, minute_, second_,
                  static_cast<int>(fraction_ * 1000));
    return buf;
}

bool Clock::operator<(const Clock& o) const {
    if (dayNumber_ != o.dayNumber_) return dayNumber_ < o.dayNumber_;
    return GetDayProgress() < o.GetDayProgress();
}

bool Clock::operator>(const Clock& o) const {
    return o < *this;
}

bool Clock::operator==(const Clock& o) const {
    // The tolerance is 0.864 seconds of a day, just under the step of one second (about
    // 0.0000116), so neighbouring seconds still compare as different.
    return dayNumber_ == o.dayNumber_ && std::abs(GetDayProgress() - o.GetDayProgress()) < 0.00001;
}

}  // namespace game
