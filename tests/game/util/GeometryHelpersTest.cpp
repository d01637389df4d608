// Curves, modulo, scaling about a pivot and the colour conversion.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestWorld.h"
#include "game/util/ColorUtil.h"
#include "game/util/MathUtil.h"

using namespace engine;
using game::ColorUtil;
using game::MathUtil;

namespace {

// Checks the pure helpers against tables of inputs and results worked out by hand. Points are
// compared per axis with a small tolerance, since curve evaluation rounds, and the label names the
// failing case because many cases share one loop. Integer and colour results are compared exactly.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST(MathUtilTest, BezierClampsTAndPassesThroughItsEnds) {
    const Vec2 a{0, 0}, b{1, 2}, c{2, 0};
    // At t = 0.25 the weights of b and c are 0.375 and 0.0625, which gives (0.5, 0.75). Values
    // outside 0 to 1 land on the nearer end.
    struct Case {
        float t;
        Vec2 expected;
    } cases[] = {{0, a}, {1, c}, {0.5f, {1, 1}}, {0.25f, {0.5f, 0.75f}}, {-3, a}, {7, c}};
    for (auto& k : cases) ExpectNear(MathUtil::Bezier(k.t, a, b, c), k.expected, "t=" + std::to_string(k.t));
}

TEST(MathUtilTest, MultiBezierRunsSeparateTriplesInTurn) {
    const std::vector<Vec2> six = {{0, 0}, {1, 2}, {2, 0}, {10, 10}, {11, 12}, {12, 10}};
    // Two triples split t in half: 0.75 is the middle of the second one, and 0.999 becomes 0.998
    // within it. At 1 and above the result must stay on the last triple's end and not look for a
    // third.
    struct Case {
        float t;
        Vec2 expected;
    } cases[] = {
        {0, {0, 0}},       {0.25f, {1, 1}},  // middle of the first triple
        {0.5f, {10, 10}},                    // start of the second triple, not the end of the first
        {0.75f, {11, 11}}, {0.999f, MathUtil::Bezier(0.998f, six[3], six[4], six[5])},
        {1, {12, 10}},     {5, {12, 10}},
    };
    for (auto& k : cases) ExpectNear(MathUtil::MultiBezier(k.t, six), k.expected, "t=" + std::to_string(k.t));

    const std::vector<Vec2> three = {{0, 0}, {1, 2}, {2, 0}};
    ExpectNear(MathUtil::MultiBezier(0.5f, three), {1, 1}, "three points are one curve");
}

TEST(MathUtilTest, MultiBezierRejectsBadPointCountsWithTheirMessages) {
    // The minimum is tested before the multiple: 0 is a multiple of 3 and 2 is not, yet both get
    // the first message.
    struct Case {
        size_t count;
        const char* message;
    } cases[] = {{0, "Bezier curve requires at least 3 points"},
                 {2, "Bezier curve requires at least 3 points"},
                 {4, "Bezier curve point count must be a multiple of 3."},
                 {7, "Bezier curve point count must be a multiple of 3."}};
    for (auto& k : cases) {
        std::vector<Vec2> points(k.count);
        try {
            MathUtil::MultiBezier(0.5f, points);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << k.count << " points must be refused";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), k.message) << k.count;
        }
    }
}

TEST(MathUtilTest, ModTakesTheSignOfTheDivisor) {
    // The built-in remainder of -1 by 4 is -1, while this expects 3. The last two cases, the
    // smallest integer by -1 and a divisor of zero, are undefined for the built-in operator, so
    // they need handling of their own and give 0.
    struct Case {
        int x, m, expected;
    } cases[] = {{-1, 4, 3},  {5, 4, 1},    {0, 4, 0},         {-8, 4, 0},         {-9, 4, 3},
                 {7, -3, -2}, {-7, -3, -1}, {INT32_MIN, 7, 5}, {INT32_MIN, -1, 0}, {3, 0, 0}};
    for (auto& k : cases) EXPECT_EQ(MathUtil::Mod(k.x, k.m), k.expected) << k.x << " mod " << k.m;
}

TEST(MathUtilTest, ScaleAroundKeepsThePivotInPlaceUsingTheXRatio) {
    testing_support::TestWorld tw{{.registerGame = false}};
    Object* o = tw->CreateObject("Target");
    o->SetLocalPosition({3, 1, 0});
    // The y scale goes from 4 to 2, a ratio of 0.5, while x doubles. Scaling each axis by its own
    // ratio would put y at 0.5 instead of 2.
    o->SetLocalScale({1, 4, 1});
    MathUtil::ScaleAround(*o, {1, 0, 0}, {2, 2, 1});
    EXPECT_EQ(o->localScale(), Vec3(2, 2, 1));
    // offset (2, 1, 0) times the x ratio 2, for every axis
    EXPECT_EQ(o->localPosition(), Vec3(5, 2, 0));
}

TEST(ColorUtilTest, SplitsTheHexValueIntoBytes) {
    // 4605510 is 0x464646, hence three times 70. Alpha comes from the separate argument and not
    // from the number.
    struct Case {
        int hex;
        uint8_t alpha;
        Color32 expected;
    } cases[] = {{4605510, 255, {70, 70, 70, 255}},
                 {0xff8000, 10, {255, 128, 0, 10}},
                 {0x0000ff, 0, {0, 0, 255, 0}},
                 {0x7f123456, 1, {0x12, 0x34, 0x56, 1}}};  // bits above 23 are not colour
    for (auto& k : cases) EXPECT_EQ(ColorUtil::RGBHexToColor(k.hex, k.alpha), k.expected) << k.hex;
}

}  // namespace
