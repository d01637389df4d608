// The world clock's time value: day number, hour, minute, second and fraction of a second.
// Immutable: every operation returns a new value. Arithmetic is in double precision.
#pragma once

#include <string>

namespace game {

class Clock {
public:
    // Day 0, 00:00:00.0.
    Clock() = default;
    // Throws std::invalid_argument on a negative or out-of-range field.
    Clock(int hour, int minute, int second, double fraction, int dayNumber);
    // A time of day in [0, 1] (clamped) on the given day; the fraction of the second is 0.
    Clock(double dayProgress, int dayNumber);
    // Whole days become the day number, the rest the time of day.
    explicit Clock(double numberOfDays);

    int dayNumber() const { return dayNumber_; }
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }
    double fraction() const { return fraction_; }

    Clock Clone() const { return *this; }
    // Moves forward by a number of seconds, carrying through minutes, hours and days.
    // Throws std::invalid_argument if the result would have a negative field.
    Clock AddingSeconds(double secondsWithFraction) const;
    // Seconds of the day over 86400, without the fraction of the second: [0, 1).
    double GetDayProgress() const;
    // dayNumber + day progress.
    double GetNumberOfDays() const;
    // "d2 06:00:00.250", for logs and test messages.
    std::string ToString() const;

    // Day number first, then day progress; the fraction of a second is ignored.
    bool operator<(const Clock& o) const;
    bool operator>(const Clock& o) const;
    bool operator==(const Clock& o) const;
    bool operator!=(const Clock& o) const { return !(*this == o); }

private:
    void InitWithDayProgress(double dayProgress, int dayNumberPart);

    int dayNumber_ = 0;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    double fraction_ = 0;
};

}  // namespace game
