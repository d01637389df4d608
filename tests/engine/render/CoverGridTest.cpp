// How a large picture is cut into the cells it leaves empty, blends and hides completely.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/backend/CoverGrid.h"

namespace engine {
namespace {

using Cell = CoverGrid::Cell;

// 128x64 texels in cells of 32: columns 0-31 transparent, 32-63 half alpha, the rest opaque,
// except one see-through texel deep in the bottom right cell.
Image CoverPicture() {
    Image image(128, 64, {0, 0, 0, 0});
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 128; ++x) image.Set(x, y, {10, 20, 30, static_cast<uint8_t>(x < 64 ? 128 : 255)});
    image.Set(120, 50, {10, 20, 30, 254});
    return image;
}

TEST(CoverGridTest, CellsCountTheTexelJustBeyondTheirEdges) {
    const CoverGrid grid = CoverGrid::Of(CoverPicture(), 32);
    ASSERT_EQ(grid.columns(), 4);
    ASSERT_EQ(grid.rows(), 2);
    // Column 0 is transparent, yet filtering at its edge reads column 1's first texel.
    const Cell expected[2][4] = {{Cell::Blended, Cell::Blended, Cell::Blended, Cell::Solid},
                                 {Cell::Blended, Cell::Blended, Cell::Blended, Cell::Blended}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(grid.At(column, row), expected[row][column]) << column << "," << row;

    Image clear(96, 40, {0, 0, 0, 0});
    const CoverGrid empty = CoverGrid::Of(clear, 32);
    std::vector<CoverGrid::Part> parts;
    empty.Parts({0, 0, 1, 1}, parts);
    EXPECT_TRUE(parts.empty());  // nothing of it is drawn
}

TEST(CoverGridTest, PartsTileTheAskedRectangleWithSolidOnesFirst) {
    Image image(128, 128, {0, 0, 0, 0});
    // The top quarter transparent, a soft band, then opaque down to the bottom.
    for (int y = 30; y < 128; ++y)
        for (int x = 0; x < 128; ++x) image.Set(x, y, {1, 2, 3, static_cast<uint8_t>(y < 40 ? 100 : 255)});
    const CoverGrid grid = CoverGrid::Of(image, 32);
    std::vector<CoverGrid::Part> parts;
    for (const Rect uv : {Rect{0, 0, 1, 1}, Rect{0.1f, 0.2f, 0.5f, 0.7f}, Rect{-0.5f, 0.5f, 2, 2}}) {
        grid.Parts(uv, parts);
        ASSERT_FALSE(parts.empty());
        const float u0 = std::max(0.0f, uv.x), u1 = std::min(1.0f, uv.x + uv.width);
        const float v0 = std::max(0.0f, uv.y), v1 = std::min(1.0f, uv.y + uv.height);
        float area = 0;
        bool solidSeen = false, blendedSeen = false;
        for (const CoverGrid::Part& p : parts) {
            EXPECT_GE(p.uv.x, u0 - 1e-6f);
            EXPECT_LE(p.uv.x + p.uv.width, u1 + 1e-6f);
            EXPECT_GE(p.uv.y, v0 - 1e-6f);
            EXPECT_LE(p.uv.y + p.uv.height, v1 + 1e-6f);
            if (p.solid) {
                EXPECT_FALSE(blendedSeen) << "solid parts come first";
            }
            solidSeen |= p.solid, blendedSeen |= !p.solid;
            area += p.uv.width * p.uv.height;
        }
        EXPECT_TRUE(solidSeen);
        // The empty top row of cells is left out; the rest is covered once, without overlaps.
        const float shownTop = std::max(v0, 0.0f);
        const float expected = (u1 - u0) * (v1 - shownTop);
        EXPECT_NEAR(area, expected, 1e-4f) << uv.x << "," << uv.y;
    }
    // The two wholly opaque rows of cells (the soft band reaches into the second) are one
    // rectangle, not one per cell.
    grid.Parts({0, 0, 1, 1}, parts);
    ASSERT_TRUE(parts[0].solid);
    EXPECT_FLOAT_EQ(parts[0].uv.y, 0.5f);
    EXPECT_FLOAT_EQ(parts[0].uv.height, 0.5f);
    EXPECT_FLOAT_EQ(parts[0].uv.width, 1.0f);
}

}  // namespace
}  // namespace engine
