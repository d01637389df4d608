// How a large picture covers what lies under it, cell by cell: cells it leaves wholly transparent,
// cells it hides completely and cells it blends.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Drawn at full alpha, such a picture can leave out its empty cells and draw its solid ones without
// blending: a GL that fills pixels in software (Mesa's llvmpipe) does that several times faster,
// and skips the layers a solid part hides altogether. Each cell's verdict counts one texel beyond
// its edges, which is as far as linear filtering reads.
class CoverGrid {
public:
    enum class Cell : uint8_t { Empty, Blended, Solid };
    struct Part {
        Rect uv;  // a rectangle of the picture, in uv (0..1, v from the top row down)
        bool solid = false;
    };

    // Cells of `cellSide` texels (the last ones in a row or column may be smaller).
    static CoverGrid Of(const Image& image, int cellSide);

    bool empty() const { return cells_.empty(); }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Cell At(int column, int row) const { return cells_[static_cast<size_t>(row * columns_ + column)]; }

    // The picture's parts within `uv` (cut to 0..1) as few rectangles as the cells allow, solid ones
    // first; the empty cells are left out. `out` is cleared first.
    void Parts(const Rect& uv, std::vector<Part>& out) const;

private:
    // Runs of cells still growing downward (first..last columns from row `top`), kept between calls
    // so that drawing a picture each frame allocates nothing.
    struct Open {
        int first, last, top;
        Cell kind;
        bool seen;
    };
    mutable std::vector<Open> open_, next_;

    int columns_ = 0, rows_ = 0;
    int width_ = 0, height_ = 0, side_ = 1;
    std::vector<Cell> cells_;

    float U(int column) const;
    float V(int row) const;
};

}  // namespace engine
