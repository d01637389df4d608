// Cairo drawing straight into an Image's pixels. A picture is made in one buffer rather than in a
// cairo surface copied out afterwards: a scene-wide picture is megabytes, and the copy doubled it
// while it was made.
#pragma once

#include <cairo.h>

#include "engine/render/Image.h"

namespace engine {

class CairoTarget {
public:
    // A transparent width x height picture to draw on.
    CairoTarget(int width, int height);
    ~CairoTarget();
    CairoTarget(const CairoTarget&) = delete;
    CairoTarget& operator=(const CairoTarget&) = delete;

    // False when cairo could not take the pixels (out of memory); draw nothing then.
    bool ok() const { return cr_ != nullptr; }
    cairo_t* context() const { return cr_; }
    // Ends the drawing and gives the pixels, as straight RGBA.
    Image Finish();

private:
    void Close();

    Image image_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace engine
