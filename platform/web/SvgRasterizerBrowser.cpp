// SvgRasterizer's parser and drawer in the browser, which has neither librsvg nor cairo: the
// browser's own SVG renderer draws the art. The page decodes every picture file of the content
// before the app starts (grove.js), so that drawing one at any size is a synchronous canvas
// call, as librsvg's is natively; a document made from text at run time (the intro's title)
// has its text elements drawn with the canvas's own text.
#include <emscripten.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SvgRasterizer.h"

extern "C" {
// grove.js: parses the document (the file's decoded picture is found by path); returns a handle
// (0 when it does not parse, with the reason in error) and the intrinsic size in CSS pixels.
int grove_svg_parse(const char* text, int length, const char* path, float* width, float* height, char* error,
                    int errorSize);
// Draws the document fitted into width x height (aspect kept, centred) as straight RGBA.
int grove_svg_draw(int handle, int width, int height, unsigned char* pixels);
void grove_svg_free(int handle);
}

namespace engine {

struct SvgRasterizer::Handle {
    int id = 0;
    ~Handle() {
        if (id) grove_svg_free(id);
    }
};

void SvgRasterizer::HandleDeleter::operator()(Handle* handle) const {
    delete handle;
}

void SvgRasterizer::ParseDocument(std::string_view text, const std::string* path) {
    float w = 0, h = 0;
    char error[512] = {};
    const int id = grove_svg_parse(text.data(), static_cast<int>(text.size()), path ? path->c_str() : "", &w,
                                   &h, error, sizeof error);
    if (!id) {
        log_->Error(Format("SVG '", name_, "' could not be parsed: ", error));
        return;
    }
    handle_.reset(new Handle);
    handle_->id = id;
    intrinsicSize_ = {w, h};
}

Image SvgRasterizer::Draw(int width, int height) const {
    Image image(width, height);
    if (!grove_svg_draw(handle_->id, width, height, reinterpret_cast<unsigned char*>(image.data()))) {
        log_->Error(Format("SVG '", name_, "' could not be drawn (the browser has no picture of it)"));
        return Image::Placeholder(width, height);
    }
    return image;
}

}  // namespace engine
