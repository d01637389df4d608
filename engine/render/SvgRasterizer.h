// SVG art rasterised into Images at the pixel size the screen needs (the library that draws it
// stays in the platform's .cpp).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

class Log;

// One parsed SVG document. Parsing and rasterising touch no shared state, so a loader thread may
// use its own instances; only the Log it reports to must be safe to call from there.
//
// A missing or broken file logs one "ERROR: " line naming the file and, where the parser knows it,
// the line and column; the document then reads as not ok() and Rasterize() gives the placeholder.
class SvgRasterizer {
public:
    // Reads and parses the file.
    SvgRasterizer(const std::string& path, Log& log);
    // Parses SVG text; name stands for the file in messages.
    SvgRasterizer(std::string_view text, std::string name, Log& log);
    ~SvgRasterizer();
    SvgRasterizer(SvgRasterizer&&) noexcept;
    SvgRasterizer& operator=(SvgRasterizer&&) noexcept;

    bool ok() const;
    const std::string& name() const { return name_; }

    // Size the document asks for in CSS pixels (from width/height, else the viewBox); {0, 0} when
    // it states neither or did not parse.
    Vec2 intrinsicSize() const { return intrinsicSize_; }

    // A "data-..." style attribute of the root <svg> element, as written ("0.5 0").
    std::optional<std::string> RootAttribute(std::string_view attribute) const;

    // The whole document fitted into width x height pixels (aspect kept, centred as SVG's default
    // preserveAspectRatio does). The placeholder when the document is not ok or fails to draw.
    Image Rasterize(int width, int height) const;

    // Reads and rasterises in one step.
    static Image RasterizeFile(const std::string& path, int width, int height, Log& log);

private:
    void Parse(std::string_view text, const std::string* path);
    // The parser and drawer behind the document, one per platform: librsvg on the desktop
    // (SvgRasterizerRsvg.cpp), the browser's own in the web build (platform/web/). ParseDocument
    // sets handle_ and intrinsicSize_ or logs why it cannot; Draw gets a size within the limits.
    void ParseDocument(std::string_view text, const std::string* path);
    Image Draw(int width, int height) const;

    struct Handle;
    // Defined beside Handle, in the platform's .cpp.
    struct HandleDeleter {
        void operator()(Handle* handle) const;
    };
    std::string name_;
    std::string text_;
    Log* log_;
    std::unique_ptr<Handle, HandleDeleter> handle_;
    Vec2 intrinsicSize_;
};

}  // namespace engine
