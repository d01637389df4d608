// Polylines into triangles: joins, loops and degenerate input.
#include <gtest/gtest.h>

#include "engine/render/LineBuilder.h"

namespace engine {
namespace {

TEST(LineBuilderTest, RightAngleJoinIsMitred) {
    LineBuilder builder;
    std::vector<Vertex> v;
    std::vector<int> i;
    Vec2 points[] = {{0, 0}, {10, 0}, {10, 10}};
    LineStyle style;
    style.startWidth = style.endWidth = 2;
    builder.Build(points, style, v, i);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(i.size(), 12u);
    // Ends are square to their segment; the corner's outer vertex sits on the mitre.
    EXPECT_NEAR(v[0].position.y, 1, 1e-5);
    EXPECT_NEAR(v[1].position.y, -1, 1e-5);
    EXPECT_NEAR(v[2].position.x, 9, 1e-5);
    EXPECT_NEAR(v[2].position.y, 1, 1e-5);
    EXPECT_NEAR(v[3].position.x, 11, 1e-5);
    EXPECT_NEAR(v[3].position.y, -1, 1e-5);
}

TEST(LineBuilderTest, SharpTurnsDoNotSpike) {
    LineBuilder builder;
    std::vector<Vertex> v;
    std::vector<int> i;
    Vec2 points[] = {{0, 0}, {10, 0}, {0, 0.5f}};
    LineStyle style;
    style.startWidth = style.endWidth = 2;
    builder.Build(points, style, v, i);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_LE(Vec2::Distance(v[2].position, {10, 0}), 2.0f + 1e-4f);
    EXPECT_LE(Vec2::Distance(v[3].position, {10, 0}), 2.0f + 1e-4f);
}

TEST(LineBuilderTest, LoopClosesBackToTheStart) {
    LineBuilder builder;
    std::vector<Vertex> v;
    std::vector<int> i;
    Vec2 square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    LineStyle style;
    style.loop = true;
    builder.Build(square, style, v, i);
    EXPECT_EQ(v.size(), 10u);      // four corners and the first again
    EXPECT_EQ(i.size(), 4u * 6u);  // four sides
    EXPECT_EQ(v[0].position, v[8].position);
}

TEST(LineBuilderTest, DegenerateInputGivesNothing) {
    LineBuilder builder;
    std::vector<Vertex> v{{}};
    std::vector<int> i{1, 2, 3};
    Vec2 same[] = {{1, 1}, {1, 1}, {1, 1}};
    builder.Build(same, {}, v, i);
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(i.empty());
    builder.Build(std::span<const Vec2>{}, {}, v, i);
    EXPECT_TRUE(i.empty());
    // Repeated points inside a line are skipped, not turned into NaN normals.
    Vec2 repeated[] = {{0, 0}, {5, 0}, {5, 0}, {10, 0}};
    builder.Build(repeated, {}, v, i);
    EXPECT_EQ(v.size(), 6u);
    for (const Vertex& vertex : v)
        EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
}

}  // namespace
}  // namespace engine
