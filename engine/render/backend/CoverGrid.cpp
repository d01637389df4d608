/*
 * Sorts an image's alpha into a grid of empty, solid and blended cells, then cuts a uv window into
 * rectangles that leave the empty cells out. Of reads the texels once; Parts works from the cells
 * alone, joining equal neighbours along a row and then equal runs down the rows. Solid rectangles
 * come first in the result.
 */
#include "engine/render/backend/CoverGrid.h"

#include <algorithm>

namespace engine {

CoverGrid CoverGrid::Of(const Image& image, int cellSide) {
    CoverGrid grid;
    if (image.empty() || cellSide <= 0) return grid;
    const int w = image.width(), h = image.height();
    grid.width_ = w, grid.height_ = h, grid.side_ = cellSide;
    // Rounded up so a partial cell covers the remainder: 10 texels at side 4 make 3 columns.
    grid.columns_ = (w + cellSide - 1) / cellSide;
    grid.rows_ = (h + cellSide - 1) / cellSide;
    grid.cells_.resize(static_cast<size_t>(grid.columns_) * static_cast<size_t>(grid.rows_));
    std::vector<uint8_t> least(static_cast<size_t>(grid.columns_)), most(static_cast<size_t>(grid.columns_));
    for (int row = 0; row < grid.rows_; ++row) {
        std::fill(least.begin(), least.end(), uint8_t{255});
        std::fill(most.begin(), most.end(), uint8_t{0});
        // Each cell also looks one texel past its edges, since linear filtering there blends in
        // the neighbour. At side 4, row 1 reads texels 3 to 8, so a cell is solid or empty only if
        // that border agrees.
        const int y0 = std::max(0, row * cellSide - 1), y1 = std::min(h, (row + 1) * cellSide + 1);
        for (int y = y0; y < y1; ++y) {
            const Color32* texels = image.Row(y);
            for (int column = 0; column < grid.columns_; ++column) {
                const int x0 = std::max(0, column * cellSide - 1), x1 = std::min(w, (column + 1) * cellSide + 1);
                uint8_t lo = least[static_cast<size_t>(column)], hi = most[static_cast<size_t>(column)];
                for (int x = x0; x < x1; ++x) {
                    lo = std::min(lo, texels[x].a);
                    hi = std::max(hi, texels[x].a);
                }
                least[static_cast<size_t>(column)] = lo, most[static_cast<size_t>(column)] = hi;
            }
        }
        for (int column = 0; column < grid.columns_; ++column) {
            const size_t c = static_cast<size_t>(column);
            grid.cells_[static_cast<size_t>(row * grid.columns_ + column)] =
                most[c] == 0 ? Cell::Empty : least[c] == 255 ? Cell::Solid : Cell::Blended;
        }
    }
    return grid;
}

float CoverGrid::U(int column) const {
    // The last cell may be partial, so its far edge is pinned to 1: at width 10 and side 4, column
    // 3 would otherwise give 1.2.
    return column >= columns_ ? 1.0f : static_cast<float>(column * side_) / static_cast<float>(width_);
}

float CoverGrid::V(int row) const {
    return row >= rows_ ? 1.0f : static_cast<float>(row * side_) / static_cast<float>(height_);
}

void CoverGrid::Parts(const Rect& uv, std::vector<Part>& out) const {
    out.clear();
    if (empty()) return;
    const float u0 = std::max(0.0f, uv.x), u1 = std::min(1.0f, uv.x + uv.width);
    const float v0 = std::max(0.0f, uv.y), v1 = std::min(1.0f, uv.y + uv.height);
    if (!(u1 > u0) || !(v1 > v0)) return;
    auto cellOf = [](float t, int texels, int side, int count) {
        // The clamp matters at t = 1: 8 texels at side 4 give 8 / 4 = 2, one past the last cell.
        return std::clamp(static_cast<int>(t * static_cast<float>(texels)) / side, 0, count - 1);
    };
    const int c0 = cellOf(u0, width_, side_, columns_), c1 = cellOf(u1, width_, side_, columns_);
    const int r0 = cellOf(v0, height_, side_, rows_), r1 = cellOf(v1, height_, side_, rows_);

    // Runs of one kind along each row of cells; a run that repeats the one above it exactly
    // lengthens that one's rectangle instead of starting its own.
    std::vector<Open>& open = open_;
    std::vector<Open>& next = next_;
    open.clear();
    // Turns a run of cells, from its top row to bottom, into a uv rectangle cut to the window. A
    // window ending exactly on a cell edge also takes in the cell beyond it; that slice has no
    // width or height and is dropped here.
    auto close = [&](const Open& o, int bottom) {
        const Rect r{std::max(u0, U(o.first)), std::max(v0, V(o.top)), 0, 0};
        const float right = std::min(u1, U(o.last + 1)), lower = std::min(v1, V(bottom + 1));
        if (right > r.x && lower > r.y) out.push_back({{r.x, r.y, right - r.x, lower - r.y}, o.kind == Cell::Solid});
    };
    for (int row = r0; row <= r1; ++row) {
        next.clear();
        for (Open& o : open) o.seen = false;
        for (int column = c0; column <= c1;) {
            const Cell kind = At(column, row);
            int last = column;
            while (last + 1 <= c1 && At(last + 1, row) == kind) ++last;
            if (kind != Cell::Empty) {
                // Only a run with the same first and last column and the same kind is continued. A
                // run of columns 0 to 2 under one of 0 to 3 starts a new rectangle, which keeps
                // every part a plain rectangle.
                auto above = std::find_if(open.begin(), open.end(), [&](const Open& o) {
                    return o.first == column && o.last == last && o.kind == kind;
                });
                if (above != open.end()) {
                    above->seen = true;
                    // The copy keeps its original top, so the rectangle grows downwards.
                    next.push_back(*above);
                } else {
                    next.push_back({column, last, row, kind, true});
                }
            }
            column = last + 1;
        }
        // Runs not continued in this row ended on the one above.
        for (const Open& o : open)
            if (!o.seen) close(o, row - 1);
        open.swap(next);
    }
    // Runs still open after the last row reach down to r1.
    for (const Open& o : open) close(o, r1);
    // Stable, so the parts keep their order within the solid and the blended group.
    std::stable_partition(out.begin(), out.end(), [](const Part& p) { return p.solid; });
}

}  // namespace engine
