// SvgRasterizer's parser and drawer on the desktop: librsvg over cairo.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/render/CairoTarget.h"
#include "engine/render/SvgRasterizer.h"

namespace engine {

// Owns one reference to the parsed document and gives it back when handle_ is reset or destroyed.
struct SvgRasterizer::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

namespace {

// Takes ownership of error: the message is copied before the GError is freed, so the caller must
// not use it afterwards. A null error reads as "unknown error". Trailing white space goes, to keep
// the log to one line.
std::string ErrorText(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

void SvgRasterizer::HandleDeleter::operator()(Handle* handle) const {
    delete handle;
}

void SvgRasterizer::ParseDocument(std::string_view text, const std::string* path) {
    // The stream reads text in place, with no copy and no free function, so text has to stay alive
    // until the synchronous parse below returns.
    GInputStream* stream =
        g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr);
    // The base file lets the document refer to pictures beside it.
    GFile* base = path ? g_file_new_for_path(path->c_str()) : nullptr;
    GError* error = nullptr;
    RsvgHandle* rsvg =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    // Both references are dropped before the result is checked, so the failure path releases them
    // too.
    g_object_unref(stream);
    if (base) g_object_unref(base);
    if (!rsvg) {
        // librsvg's message carries the line and column of XML faults.
        log_->Error(Format("SVG '", name_, "' could not be parsed: ", ErrorText(error)));
        return;
    }
    // Set only after a successful parse; until then ok() stays false and Rasterize gives the
    // placeholder without reaching Draw.
    handle_.reset(new Handle);
    handle_->rsvg = rsvg;

    gdouble w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(rsvg, &w, &h)) {
        intrinsicSize_ = {static_cast<float>(w), static_cast<float>(h)};
    } else {
        // No pixel size can be worked out, for instance when width and height are percentages. The
        // viewBox then stands in: "0 0 200 100" gives {200, 100}. Without one intrinsicSize_ is
        // left as it was.
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength width, height;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(rsvg, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                             &viewBox);
        if (hasViewBox)
            intrinsicSize_ = {static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
    }
}

// Rasterize is the way in: it has already checked handle_, which is dereferenced here unchecked,
// and limited the size. Both failures return a placeholder of the size asked for, so callers get
// an image either way.
Image SvgRasterizer::Draw(int width, int height) const {
    CairoTarget target(width, height);
    if (!target.ok()) {
        log_->Error(Format("SVG '", name_, "': no memory for ", width, "x", height, " pixels"));
        return Image::Placeholder(width, height);
    }
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle_->rsvg, target.context(), &viewport, &error)) {
        log_->Error(Format("SVG '", name_, "' could not be drawn: ", ErrorText(error)));
        return Image::Placeholder(width, height);
    }
    return target.Finish();
}

}  // namespace engine
