/*
 * Lends an Image's buffer to a cairo surface, so strokes land in the same memory that Finish()
 * converts in place and moves out. If any setup step fails, cr_ stays null and Finish() returns an
 * empty image.
 */
#include "engine/render/CairoTarget.h"

#include <utility>

namespace engine {

CairoTarget::CairoTarget(int width, int height) : image_(width, height) {
    // cairo's rows of ARGB32 are width * 4 bytes, as the image's are.
    if (image_.empty() || cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != image_.pitch()) return;
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image_.data()),
                                                   CAIRO_FORMAT_ARGB32, width, height, image_.pitch());
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
    cr_ = cairo_create(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cr_ = nullptr;
    }
}

CairoTarget::~CairoTarget() {
    Close();
}

void CairoTarget::Close() {
    if (cr_) cairo_destroy(cr_);
    cr_ = nullptr;
    if (surface_) {
        // Finishing completes pending drawing and makes cairo let go of the borrowed pixels, which
        // image_ still owns.
        cairo_surface_finish(surface_);
        cairo_surface_destroy(surface_);
    }
    surface_ = nullptr;
}

Image CairoTarget::Finish() {
    // Read before Close(), which nulls cr_ and would make ok() false.
    const bool drawn = ok();
    Close();
    if (!drawn) return {};
    image_.ConvertFromPremultipliedArgb32();
    return std::move(image_);
}

}  // namespace engine
