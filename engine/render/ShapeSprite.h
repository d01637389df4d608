// Simple sprites declared in JSON (rectangles, rounded rectangles, ellipses, polygons), rasterised
// into Images with cairo.
//
// Format (a resource "Folder/Name" may be content/resources/Folder/Name.json):
//
//   {
//     "size": [2, 1],              world units, default [1, 1]
//     "pivot": [0.5, 0],           fraction of the size from the bottom-left, default [0.5, 0.5]
//     "shapes": [ SHAPE, ... ]     drawn in order; a file may instead be one SHAPE itself
//   }
//
//   SHAPE:
//     "type":    "rectangle" | "roundedRectangle" | "ellipse" | "polygon"
//     "rect":    [x, y, width, height]   where the shape sits, in sprite units from the bottom-left,
//                                         y up; default the whole sprite (rectangles and ellipses)
//     "radius":  corner radius in units (roundedRectangle; default a quarter of the shorter side)
//     "points":  [[x, y], ...] at least three, in sprite units (polygon)
//     "fill":    colour, default "#ffffff" unless a gradient is given; "none" for no fill
//     "gradient": { "type": "linear" | "radial",
//                   "from": [x, y], "to": [x, y]           linear; default the rect's top to bottom
//                   "center": [x, y], "radius": r          radial; default the rect's centre and
//                                                          half its longer side
//                   "colors": [colour, ...]  evenly spaced, or
//                   "stops": [[offset 0..1, colour], ...] }
//     "outline": colour of an edge line centred on the shape's edge (half of it falls outside, so
//                inset the shape by half the width to show it whole)
//     "outlineWidth":    in units, default 0.05 when an outline is given
//     "outlineSoftness": how far the outline fades out on each side, in units; default 0 (crisp,
//                        antialiased)
//
//   Colours: "#rgb", "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] with parts 0..1.
//   Comments (// and /* */) are allowed.
//
// A broken file logs "ERROR: " naming the file and the place (line and column for bad JSON, the
// shape and field otherwise) and rasterises as the placeholder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

class Log;

class ShapeSprite {
public:
    enum class Type { RECTANGLE, ROUNDED_RECTANGLE, ELLIPSE, POLYGON };

    struct GradientStop {
        float offset = 0;
        Color color;
    };
    struct Gradient {
        enum class Kind { NONE, LINEAR, RADIAL } kind = Kind::NONE;
        Vec2 from, to;  // linear
        Vec2 center;    // radial
        float radius = 0;
        std::vector<GradientStop> stops;
    };
    struct Shape {
        Type type = Type::RECTANGLE;
        Rect rect;
        float radius = 0;
        std::vector<Vec2> points;
        bool hasFill = true;
        Color fill;
        Gradient gradient;
        bool hasOutline = false;
        Color outline;
        float outlineWidth = 0.05f;
        float outlineSoftness = 0;
    };

    ShapeSprite() = default;
    // Parses the JSON text; name stands for the file in messages.
    static ShapeSprite Parse(std::string_view json, const std::string& name, Log& log);
    static ShapeSprite Load(const std::string& path, Log& log);

    bool ok() const { return ok_; }
    Vec2 size() const { return size_; }
    Vec2 pivot() const { return pivot_; }
    const std::vector<Shape>& shapes() const { return shapes_; }

    // The sprite at width x height pixels (the size is stretched to fit); the placeholder when not ok.
    Image Rasterize(int width, int height) const;
    // Which ways the picture does not change: one rectangle over the whole sprite, plain (a dim, a
    // panel: both ways) or with a gradient running straight up or across (a sky: along the other
    // way). A few pixels stretched along such a way draw it as well as many.
    struct Uniformity {
        bool alongX = false, alongY = false;
    };
    Uniformity UniformAxes() const;
    bool IsUniform() const {
        const Uniformity u = UniformAxes();
        return u.alongX && u.alongY;
    }

private:
    bool ok_ = false;
    Vec2 size_{1, 1};
    Vec2 pivot_{0.5f, 0.5f};
    std::vector<Shape> shapes_;
};

}  // namespace engine
