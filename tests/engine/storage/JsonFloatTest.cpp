/*
 * Checks that a float written as a JSON number comes back as the same float. FloatToJsonNumber
 * gives the double to write, and JsonNumberToFloat turns a parsed double back into a float or
 * returns false when it does not fit. Most checks turn on the gap between the two types in digits
 * and range.
 */
#include "engine/storage/JsonFloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace {

// Through JSON text and back, as a stored value travels.
bool ThroughText(float value, float* out) {
    std::string text = nlohmann::json(engine::FloatToJsonNumber(value)).dump();
    return engine::JsonNumberToFloat(nlohmann::json::parse(text).get<double>(), out);
}

TEST(JsonFloatTest, EveryFiniteFloatComesBackBitForBit) {
    // Edge values: both zeros, the smallest denormal (1e-45f), the limits, and 2^24 + 1, which a
    // float cannot hold and rounds to 16777216.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.1f,
                                 0.25f,
                                 1e-45f,
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 16777217.0f};
    // A fixed seed, so that a failure repeats on the next run.
    std::mt19937 rng(7);
    while (values.size() < 20000) {
        // Random bit patterns reach all exponents, which a uniform range would hardly do;
        // infinities and NaNs among them are skipped.
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float value : values) {
        float back = 0;
        ASSERT_TRUE(ThroughText(value, &back)) << value;
        // Bits are compared because 0.0f == -0.0f would hide a lost sign.
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << value;
    }
}

TEST(JsonFloatTest, ShortFormIsWritten) {
    // Simply widened to double, 0.1f would print as 0.10000000149011612.
    EXPECT_EQ(nlohmann::json(engine::FloatToJsonNumber(0.1f)).dump(), "0.1");
    EXPECT_EQ(nlohmann::json(engine::FloatToJsonNumber(0.25f)).dump(), "0.25");
    EXPECT_EQ(nlohmann::json(engine::FloatToJsonNumber(3.0f)).dump(), "3.0");
}

TEST(JsonFloatTest, NumbersBeyondFloatRangeAreRefused) {
    float out = 0;
    EXPECT_FALSE(engine::JsonNumberToFloat(1e300, &out));
    EXPECT_FALSE(engine::JsonNumberToFloat(-1e39, &out));
    EXPECT_FALSE(engine::JsonNumberToFloat(std::numeric_limits<double>::infinity(), &out));
    EXPECT_FALSE(engine::JsonNumberToFloat(std::numeric_limits<double>::quiet_NaN(), &out));
    // Just above the largest float still rounds to it.
    ASSERT_TRUE(engine::JsonNumberToFloat(3.4028235e38, &out));
    EXPECT_EQ(out, std::numeric_limits<float>::max());
    // Too small for a float is no error: it becomes zero, while too large is refused.
    ASSERT_TRUE(engine::JsonNumberToFloat(1e-50, &out));
    EXPECT_EQ(out, 0.0f);
}

}  // namespace
