// Splitting outlines into the small convex pieces Box2D needs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ConvexDecomposition.h"

namespace engine {
namespace {

// SignedArea2 gives twice the area, with a sign for the winding, so it is made positive and
// halved: a unit square gives 2 and then 1.
float Area(const std::vector<Vec2>& pts) {
    return std::fabs(convex::SignedArea2(pts)) * 0.5f;
}

// Corners alternate between the two radii, starting on the outer one, and run counter-clockwise.
// Five points give ten corners, 36 degrees apart.
std::vector<Vec2> Star(int points, float outer, float inner) {
    std::vector<Vec2> out;
    for (int i = 0; i < 2 * points; ++i) {
        float a = math::Pi * i / points, r = i % 2 ? inner : outer;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// A regular polygon is convex already, but with 20 corners it is over the limit of 8, so it has to
// be split for size alone.
std::vector<Vec2> Circle(int corners) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i)
        out.push_back({std::cos(2 * math::Pi * i / corners), std::sin(2 * math::Pi * i / corners)});
    return out;
}

// Checks properties and not exact pieces, so the way of cutting may change as long as these hold.
TEST(ConvexDecompositionTest, PiecesAreSmallConvexAndCoverTheOutline) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
    };
    // The same L as in the list below, wound the other way; its pieces must still come out
    // counter-clockwise.
    std::vector<Vec2> clockwiseL{{0, 0}, {0, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 0}};
    Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"L", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}},
        {"clockwise L", clockwiseL},
        {"U", {{-2, -1}, {2, -1}, {2, 2}, {1, 2}, {1, 0}, {-1, 0}, {-1, 2}, {-2, 2}}},
        {"star", Star(5, 2, 0.8f)},
        {"20-gon", Circle(20)},
        {"with repeats and a straight corner", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}},
    };
    for (auto& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        convex::Decompose(c.outline, 8, pieces);
        ASSERT_FALSE(pieces.empty()) << c.name;
        float total = 0;
        for (auto& p : pieces) {
            EXPECT_GE(p.size(), 3u) << c.name;
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_TRUE(convex::IsConvex(p)) << c.name;
            EXPECT_GT(convex::SignedArea2(p), 0) << c.name << ": counter-clockwise";
            total += Area(p);
        }
        // A gap lowers the sum and an overlap raises it. The allowance is a thousandth of the
        // outline's area, so 0.007 for the L, whose area is 7.
        EXPECT_NEAR(total, Area(c.outline), 1e-3f * Area(c.outline)) << c.name;
    }
}

TEST(ConvexDecompositionTest, OutlinesWithoutAreaGiveNothing) {
    std::vector<std::vector<Vec2>> pieces;
    // Three ways to have no area: corners on one line, one point repeated, and too few points.
    convex::Decompose({{0, 0}, {1, 0}, {2, 0}}, 8, pieces);
    convex::Decompose({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 8, pieces);
    convex::Decompose({{0, 0}, {1, 1}}, 8, pieces);
    EXPECT_TRUE(pieces.empty());
}

TEST(ConvexDecompositionTest, ASelfCrossingOutlineFallsBackToItsHull) {
    std::vector<std::vector<Vec2>> pieces;
    // The first and third edges cross at (1, 1). The two halves wind in opposite ways, so the
    // signed area is 0, yet this outline must not be dropped as empty.
    convex::Decompose({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8, pieces);  // a bow tie
    ASSERT_EQ(pieces.size(), 1u);
    // The hull is the full 2 x 2 square; the two triangles of the bow tie alone would give only 2.
    EXPECT_NEAR(Area(pieces[0]), 4, 1e-4f);
}

}  // namespace
}  // namespace engine
