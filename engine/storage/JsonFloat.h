// Floats in the storage files: written as their shortest decimal form (0.1f reads "0.1", not
// "0.10000000149011612") and read back bit for bit. JSON numbers are doubles, hence the care.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

// The double to put in a JSON document for a finite float.
inline double FloatToJsonNumber(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    double shortest = std::strtod(text, nullptr);
    // Decimal -> double -> float can round twice; keep the exact value in that rare case.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// The float a JSON number stands for; false when it lies outside the float range.
inline bool JsonNumberToFloat(double number, float* out) {
    // Doubles below this magnitude round to a finite float; at or above it they round to infinity.
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
    if (!(std::fabs(number) < kRoundsToInfinity)) return false;
    constexpr double kMax = std::numeric_limits<float>::max();
    if (number > kMax) number = kMax;
    if (number < -kMax) number = -kMax;
    *out = static_cast<float>(number);
    return true;
}

}  // namespace engine
