/*
 * Turns a JSON description of simple shapes into a picture at the pixel size asked for. Load hands
 * a file's text to Parse, which fills a list of shapes in sprite units; Rasterize maps those units
 * to pixels and paints the shapes in list order with cairo. A bad field throws inside the parsing
 * helpers and is caught in Parse, which logs it and returns an empty sprite, so Rasterize then
 * gives a placeholder. The size is read before the shapes, because it sets both their coordinate
 * limit and their default rect.
 */
#include "engine/render/ShapeSprite.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/render/CairoTarget.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Carries the place of a fault ("shapes[1].radius") up to Parse, which reports it.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, so a helper needs no value for its failing branch. Parse catches the exception
// and logs it with the sprite's name in front.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw FieldError(where + ": " + what);
}

// What one sprite may ask for. Data that goes beyond is refused rather than left to stall the
// start: cairo's time grows with how far a path reaches outside the surface, and a blur's with its
// radius.
constexpr float kMaxSizeUnits = 1000;  // a side of the sprite
// Used in two ways: Parse multiplies it by the sprite's longer side to get tReach, and applies it
// unscaled to the pivot. A 2 by 1 sprite allows coordinates from -20 to 20, and a pivot from -10
// to 10.
constexpr float kMaxReach = 10;        // coordinates within this many sprite sides of its origin
constexpr size_t kMaxShapes = 512;
constexpr size_t kMaxPoints = 4096;  // per polygon
constexpr size_t kMaxStops = 64;     // per gradient

// Set by Parse for the shapes that follow: how far (in units) any coordinate may reach.
thread_local float tReach = kMaxSizeUnits * kMaxReach;

// The limit holds on both sides of zero. NaN compares false here, so v has to come through Number,
// which refuses it.
float Bounded(float v, float limit, const std::string& where) {
    if (std::fabs(v) > limit) Fail(where, Format("", v, " is out of range (at most ", limit, " here)"));
    return v;
}

// Finiteness is checked after the conversion, since a JSON number such as 1e39 is finite as a
// double but not as a float.
float Number(const json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    float v = j.get<float>();
    if (!std::isfinite(v)) Fail(where, "expected a finite number");
    return v;
}

Vec2 Pair(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) Fail(where, "expected [x, y]");
    return {Number(j[0], where + "[0]"), Number(j[1], where + "[1]")};
}

// A point or length of a shape, in sprite units.
float Coordinate(const json& j, const std::string& where) {
    // tReach has to be set from the sprite's size by now. Size and pivot are read before or apart
    // from that, so they go through Pair with bounds of their own.
    return Bounded(Number(j, where), tReach, where);
}
Vec2 Point(const json& j, const std::string& where) {
    Vec2 p = Pair(j, where);
    Bounded(p.x, tReach, where + "[0]");
    Bounded(p.y, tReach, where + "[1]");
    return p;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes a list of numbers, clamped to 0..1, or a hex string. Alpha is 1 when it is left out.
Color ColorValue(const json& j, const std::string& where) {
    if (j.is_array()) {
        if (j.size() != 3 && j.size() != 4) Fail(where, "expected [r, g, b] or [r, g, b, a]");
        Color c{Number(j[0], where), Number(j[1], where), Number(j[2], where),
                j.size() == 4 ? Number(j[3], where) : 1};
        return {math::Clamp01(c.r), math::Clamp01(c.g), math::Clamp01(c.b), math::Clamp01(c.a)};
    }
    if (!j.is_string()) Fail(where, "expected a colour");
    const std::string& s = j.get_ref<const std::string&>();
    // A string without '#' leaves hex empty and so fails the length check below.
    std::string hex = s.starts_with('#') ? s.substr(1) : std::string();
    // Short colours double each digit: "#f80" becomes "ff8800", which gives 1, 136 / 255 = 0.533
    // and 0.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8)
        Fail(where, "'" + s + "' is not a colour (#rgb, #rrggbb, #rrggbbaa)");
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) Fail(where, "'" + s + "' is not a colour (#rgb, #rrggbb, #rrggbbaa)");
        parts[i] = (hi * 16 + lo) / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

// The rect supplies whatever the gradient leaves out. With y up, a linear one runs from the top
// edge to the bottom, and a radial one from the centre to half the longer side: for a rect of 0,
// 0, 4, 2 that is (0, 2) to (0, 0), or centre (2, 1) with radius 2.
ShapeSprite::Gradient ParseGradient(const json& j, const Rect& rect, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
    ShapeSprite::Gradient g;
    // A "type" that is not a string makes value() throw a json exception, which Parse reports
    // through its second handler.
    std::string kind = j.value("type", std::string("linear"));
    if (kind == "linear") {
        g.kind = ShapeSprite::Gradient::Kind::LINEAR;
        g.from = j.contains("from") ? Point(j["from"], where + ".from") : Vec2{rect.x, rect.y + rect.height};
        g.to = j.contains("to") ? Point(j["to"], where + ".to") : Vec2{rect.x, rect.y};
    } else if (kind == "radial") {
        g.kind = ShapeSprite::Gradient::Kind::RADIAL;
        g.center = j.contains("center") ? Point(j["center"], where + ".center")
                                        : Vec2{rect.x + rect.width / 2, rect.y + rect.height / 2};
        g.radius = j.contains("radius") ? Coordinate(j["radius"], where + ".radius")
                                        : std::max(rect.width, rect.height) / 2;
    } else {
        Fail(where + ".type", "unknown gradient '" + kind + "' (linear, radial)");
    }
    // "stops" wins when both lists are given; "colors" is then not read.
    if (j.contains("stops")) {
        const json& stops = j["stops"];
        if (!stops.is_array()) Fail(where + ".stops", "expected a list");
        if (stops.size() > kMaxStops) Fail(where + ".stops", Format("more than ", kMaxStops, " stops"));
        for (size_t i = 0; i < stops.size(); ++i) {
            std::string at = where + ".stops[" + std::to_string(i) + "]";
            if (!stops[i].is_array() || stops[i].size() != 2) Fail(at, "expected [offset, colour]");
            g.stops.push_back({math::Clamp01(Number(stops[i][0], at)), ColorValue(stops[i][1], at)});
        }
    } else if (j.contains("colors")) {
        const json& colors = j["colors"];
        if (!colors.is_array()) Fail(where + ".colors", "expected a list");
        if (colors.size() > kMaxStops) Fail(where + ".colors", Format("more than ", kMaxStops, " colours"));
        for (size_t i = 0; i < colors.size(); ++i) {
            // Colours without offsets are spread evenly: three of them land at 0, 0.5 and 1. A
            // single one sits at 0, which also avoids dividing by zero.
            float offset = colors.size() > 1 ? static_cast<float>(i) / (colors.size() - 1) : 0.0f;
            g.stops.push_back({offset, ColorValue(colors[i], where + ".colors[" + std::to_string(i) + "]")});
        }
    }
    // Reached for an empty list as well as for a missing one.
    if (g.stops.empty()) Fail(where, "needs \"colors\" or \"stops\"");
    return g;
}

ShapeSprite::Shape ParseShape(const json& j, Vec2 size, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
    ShapeSprite::Shape shape;
    if (!j.contains("type") || !j["type"].is_string()) Fail(where + ".type", "missing");
    std::string type = j["type"].get<std::string>();
    if (type == "rectangle") {
        shape.type = ShapeSprite::Type::RECTANGLE;
    } else if (type == "roundedRectangle") {
        shape.type = ShapeSprite::Type::ROUNDED_RECTANGLE;
    } else if (type == "ellipse") {
        shape.type = ShapeSprite::Type::ELLIPSE;
    } else if (type == "polygon") {
        shape.type = ShapeSprite::Type::POLYGON;
    } else {
        Fail(where + ".type", "unknown shape '" + type + "' (rectangle, roundedRectangle, ellipse, polygon)");
    }

    // A shape without a rect fills the whole sprite.
    shape.rect = {0, 0, size.x, size.y};
    if (j.contains("rect")) {
        const json& r = j["rect"];
        if (!r.is_array() || r.size() != 4) Fail(where + ".rect", "expected [x, y, width, height]");
        shape.rect = {Coordinate(r[0], where + ".rect"), Coordinate(r[1], where + ".rect"),
                      Coordinate(r[2], where + ".rect"), Coordinate(r[3], where + ".rect")};
        if (shape.rect.width < 0 || shape.rect.height < 0) Fail(where + ".rect", "negative size");
    }
    if (shape.type == ShapeSprite::Type::POLYGON) {
        if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3)
            Fail(where + ".points", "a polygon needs at least three points");
        const json& pts = j["points"];
        if (pts.size() > kMaxPoints) Fail(where + ".points", Format("more than ", kMaxPoints, " points"));
        for (size_t i = 0; i < pts.size(); ++i)
            shape.points.push_back(Point(pts[i], where + ".points[" + std::to_string(i) + "]"));
        // The rect of a polygon is its bounds (the gradient defaults use it).
        Vec2 mn = shape.points[0], mx = shape.points[0];
        for (Vec2 p : shape.points) {
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
        }
        // A rect given with a polygon is kept, but only steers the gradient and radius defaults;
        // TracePath draws from the points. Otherwise (0, 0), (4, 0), (2, 3) give the rect 0, 0, 4,
        // 3.
        if (!j.contains("rect")) shape.rect = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    }
    // The default is a quarter of the shorter side, so a 4 by 2 rect gets 0.5. TracePath limits
    // larger values to half a side, once the size in pixels is known.
    shape.radius = std::min(shape.rect.width, shape.rect.height) / 4;
    if (j.contains("radius")) shape.radius = std::max(0.0f, Coordinate(j["radius"], where + ".radius"));

    // Has to follow the rect's final value, which the gradient's defaults are taken from.
    if (j.contains("gradient"))
        shape.gradient = ParseGradient(j["gradient"], shape.rect, where + ".gradient");
    if (j.contains("fill")) {
        // Tested first, as ColorValue would refuse "none". It turns off only the flat fill: a
        // gradient is still painted, and wins over a fill colour too.
        if (j["fill"] == "none") {
            shape.hasFill = false;
        } else {
            shape.fill = ColorValue(j["fill"], where + ".fill");
        }
    }
    // Only this key switches the outline on; a width or softness alone draws nothing.
    if (j.contains("outline")) {
        shape.hasOutline = true;
        shape.outline = ColorValue(j["outline"], where + ".outline");
    }
    if (j.contains("outlineWidth"))
        shape.outlineWidth = std::max(0.0f, Coordinate(j["outlineWidth"], where + ".outlineWidth"));
    if (j.contains("outlineSoftness"))
        shape.outlineSoftness = std::max(0.0f, Coordinate(j["outlineSoftness"], where + ".outlineSoftness"));
    return shape;
}

// Sprite units (y up, from the bottom-left) to pixels (y down).
struct Mapping {
    // The scales are pixels per unit and may differ, which stretches the picture. A 2 by 1 sprite
    // at 200 by 100 pixels has both at 100, so the point (0, 1) lands on pixel (0, 0) and (0, 0)
    // on (0, 100).
    double sx, sy, height;
    double X(float x) const { return x * sx; }
    double Y(float y) const { return height - y * sy; }
};

// Leaves the outline of the shape as the current path, for the caller to fill or stroke. Any
// earlier path is dropped first.
void TracePath(cairo_t* cr, const ShapeSprite::Shape& shape, const Mapping& m) {
    cairo_new_path(cr);
    const Rect& r = shape.rect;
    double x0 = m.X(r.x), x1 = m.X(r.x + r.width);
    double yTop = m.Y(r.y + r.height), yBottom = m.Y(r.y);
    switch (shape.type) {
        case ShapeSprite::Type::RECTANGLE:
            cairo_rectangle(cr, x0, yTop, x1 - x0, yBottom - yTop);
            break;
        case ShapeSprite::Type::ROUNDED_RECTANGLE: {
            double w = x1 - x0, h = yBottom - yTop;
            double rx = std::min<double>(shape.radius * m.sx, w / 2);
            double ry = std::min<double>(shape.radius * m.sy, h / 2);
            // A zero radius would make the scale below singular, which puts a cairo context into
            // an error state that stops later drawing.
            if (rx <= 0 || ry <= 0) {
                cairo_rectangle(cr, x0, yTop, w, h);
                break;
            }
            // Each corner is a quarter of an ellipse (the radius is in units, which may stretch).
            auto corner = [&](double cx, double cy, double from) {
                // The scale is undone before the caller strokes, so it shapes the arc but not the
                // width of the line.
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_scale(cr, rx, ry);
                cairo_arc(cr, 0, 0, 1, from, from + std::numbers::pi / 2);
                cairo_restore(cr);
            };
            // Clockwise from the top right, since angles grow towards positive y, which is down
            // here. Cairo joins each arc to the end of the one before with a straight line, so the
            // order of the corners makes the sides.
            corner(x1 - rx, yTop + ry, -std::numbers::pi / 2);
            corner(x1 - rx, yBottom - ry, 0);
            corner(x0 + rx, yBottom - ry, std::numbers::pi / 2);
            corner(x0 + rx, yTop + ry, std::numbers::pi);
            cairo_close_path(cr);
            break;
        }
        case ShapeSprite::Type::ELLIPSE: {
            double rx = (x1 - x0) / 2, ry = (yBottom - yTop) / 2;
            // An ellipse without area leaves an empty path, so nothing is drawn and the singular
            // scale is avoided.
            if (rx <= 0 || ry <= 0) break;
            cairo_save(cr);
            cairo_translate(cr, x0 + rx, yTop + ry);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            cairo_restore(cr);
            cairo_close_path(cr);
            break;
        }
        case ShapeSprite::Type::POLYGON:
            for (size_t i = 0; i < shape.points.size(); ++i) {
                double x = m.X(shape.points[i].x), y = m.Y(shape.points[i].y);
                if (i == 0) {
                    cairo_move_to(cr, x, y);
                } else {
                    cairo_line_to(cr, x, y);
                }
            }
            cairo_close_path(cr);
            break;
    }
}

// The caller owns the pattern returned. Its points are in pixels, as the path's are.
cairo_pattern_t* MakeGradient(const ShapeSprite::Gradient& g, const Mapping& m) {
    cairo_pattern_t* p;
    if (g.kind == ShapeSprite::Gradient::Kind::LINEAR) {
        p = cairo_pattern_create_linear(m.X(g.from.x), m.Y(g.from.y), m.X(g.to.x), m.Y(g.to.y));
    } else {
        // Cairo takes one radius, so the two scales are averaged: the gradient stays a circle even
        // when the sprite is stretched.
        double r = g.radius * (m.sx + m.sy) / 2;
        p = cairo_pattern_create_radial(m.X(g.center.x), m.Y(g.center.y), 0, m.X(g.center.x), m.Y(g.center.y),
                                        r);
    }
    for (const auto& s : g.stops)
        cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
    return p;
}

// Three box passes over an A8 surface: near enough to a Gaussian for a soft edge.
void BlurAlpha(cairo_surface_t* surface, int radius) {
    // Cairo's pending drawing has to reach the memory before it is read directly, and mark_dirty
    // at the end tells cairo that the pixels changed.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // One row or column is copied here before it is overwritten, so the running sum reads the old
    // values and not those just written.
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    auto pass = [&](int count, int length, auto&& at) {
        for (int k = 0; k < count; ++k) {
            for (int i = 0; i < length; ++i) line[i] = at(k, i);
            int64_t sum = 0;
            const int64_t window = 2 * static_cast<int64_t>(radius) + 1;
            auto get = [&](int i) { return line[std::clamp(i, 0, length - 1)]; };
            for (int i = -radius; i <= radius; ++i) sum += get(i);
            for (int i = 0; i < length; ++i) {
                at(k, i) = static_cast<unsigned char>(sum / window);
                sum += get(i + radius + 1) - get(i - radius);
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        // Rows are addressed through the stride, which cairo may pad beyond the width.
        pass(h, w, [&](int y, int x) -> unsigned char& { return data[y * stride + x]; });
        pass(w, h, [&](int x, int y) -> unsigned char& { return data[y * stride + x]; });
    }
    cairo_surface_mark_dirty(surface);
}

// Fills first and strokes over it. The stroke is centred on the path, so half of its width covers
// the edge of the fill.
void DrawShape(cairo_t* cr, const ShapeSprite::Shape& shape, const Mapping& m, int width, int height) {
    if (shape.hasFill || shape.gradient.kind != ShapeSprite::Gradient::Kind::NONE) {
        TracePath(cr, shape, m);
        if (shape.gradient.kind != ShapeSprite::Gradient::Kind::NONE) {
            cairo_pattern_t* p = MakeGradient(shape.gradient, m);
            cairo_set_source(cr, p);
            // The context holds its own reference to the pattern, so this one can be dropped
            // before the fill.
            cairo_pattern_destroy(p);
        } else {
            cairo_set_source_rgba(cr, shape.fill.r, shape.fill.g, shape.fill.b, shape.fill.a);
        }
        cairo_fill(cr);
    }
    if (!shape.hasOutline || shape.outlineWidth <= 0) return;
    double lineWidth = shape.outlineWidth * (m.sx + m.sy) / 2;
    // Three box passes of radius r reach 3r: the fade spans about the softness on each side.
    double softness = shape.outlineSoftness * (m.sx + m.sy) / 2;
    // A radius beyond the surface blurs no further, it only costs more.
    const double most = std::max(width, height);
    // A softness of 0.1 units at 100 pixels per unit is 10 pixels, giving a radius of 3 and a
    // reach of 9. Any softness above zero gives at least 1, so a small picture keeps a slight
    // blur.
    int blur =
        softness > 0 ? std::max(1, static_cast<int>(std::lround(std::min(softness, 3 * most) / 3))) : 0;
    // Bounds the stroke by the surface, whatever width the data asks for: at most 800 pixels on a
    // surface whose longer side is 200.
    lineWidth = std::min(lineWidth, 4 * most);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (blur <= 0) {
        TracePath(cr, shape, m);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_source_rgba(cr, shape.outline.r, shape.outline.g, shape.outline.b, shape.outline.a);
        cairo_stroke(cr);
        return;
    }
    // A soft outline: the stroke's coverage is blurred, then the colour is painted through it.
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    // A second context starts with default settings, so the width and the line join are set again.
    cairo_t* c2 = cairo_create(coverage);
    TracePath(c2, shape, m);
    cairo_set_line_width(c2, lineWidth);
    cairo_set_line_join(c2, CAIRO_LINE_JOIN_ROUND);
    // An A8 surface stores only alpha, so the colour here has no effect. The stroke is opaque
    // because the outline's own alpha is applied once, when the mask is painted.
    cairo_set_source_rgba(c2, 0, 0, 0, 1);
    cairo_stroke(c2);
    cairo_destroy(c2);
    BlurAlpha(coverage, blur);
    cairo_set_source_rgba(cr, shape.outline.r, shape.outline.g, shape.outline.b, shape.outline.a);
    cairo_mask_surface(cr, coverage, 0, 0);
    cairo_surface_destroy(coverage);
}

}  // namespace

// Does not throw for bad data: the fault is logged and an unusable sprite comes back. The name
// serves only the messages.
ShapeSprite ShapeSprite::Parse(std::string_view text, const std::string& name, Log& log) {
    ShapeSprite sprite;
    json root;
    if (JsonError reason; !ParseJsonText(text, root, reason, /*allowComments=*/true)) {
        log.Error(Format("Shape sprite '", name, "' is not valid JSON at ", reason.ToString()));
        return sprite;
    }
    try {
        if (!root.is_object()) Fail("(top)", "expected an object");
        if (root.contains("size")) sprite.size_ = Pair(root["size"], "size");
        if (sprite.size_.x <= 0 || sprite.size_.y <= 0) Fail("size", "must be positive");
        Bounded(sprite.size_.x, kMaxSizeUnits, "size[0]");
        Bounded(sprite.size_.y, kMaxSizeUnits, "size[1]");
        // Set before any shape is parsed, and per thread, so sprites parsed at the same time on
        // different threads keep their own limits.
        tReach = kMaxReach * std::max(sprite.size_.x, sprite.size_.y);
        if (root.contains("pivot")) {
            sprite.pivot_ = Pair(root["pivot"], "pivot");
            Bounded(sprite.pivot_.x, kMaxReach, "pivot[0]");
            Bounded(sprite.pivot_.y, kMaxReach, "pivot[1]");
        }
        if (root.contains("shapes")) {
            const json& shapes = root["shapes"];
            if (!shapes.is_array()) Fail("shapes", "expected a list");
            if (shapes.size() > kMaxShapes) Fail("shapes", Format("more than ", kMaxShapes, " shapes"));
            // An empty list is accepted and rasterises to a picture with nothing drawn on it.
            for (size_t i = 0; i < shapes.size(); ++i)
                sprite.shapes_.push_back(
                    ParseShape(shapes[i], sprite.size_, "shapes[" + std::to_string(i) + "]"));
        } else if (root.contains("type")) {
            // The short form: the top object is itself the one shape, next to its size and pivot.
            sprite.shapes_.push_back(ParseShape(root, sprite.size_, "(top)"));
        } else {
            Fail("(top)", "needs \"shapes\" or a shape \"type\"");
        }
    } catch (const FieldError& e) {
        log.Error(Format("Shape sprite '", name, "' at ", e.what()));
        // A fresh sprite is returned, so shapes read before the fault are not kept.
        return ShapeSprite{};
    } catch (const json::exception& e) {
        // Faults that the json library finds itself, such as a value of the wrong type, carry no
        // field path.
        log.Error(Format("Shape sprite '", name, "': ", e.what()));
        return ShapeSprite{};
    }
    // Set only once everything has been read; Rasterize and UniformAxes depend on it.
    sprite.ok_ = true;
    return sprite;
}

// The path also names the sprite in messages. A file that cannot be opened gives the same kind of
// unusable sprite as bad data.
ShapeSprite ShapeSprite::Load(const std::string& path, Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.Error(Format("Shape sprite '", path, "' could not be opened"));
        return {};
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path, log);
}

// Tells, for x and then y, whether the picture stays the same along that axis. It answers yes only
// for one filled rectangle without an outline that covers the whole sprite; anything else counts
// as varying.
ShapeSprite::Uniformity ShapeSprite::UniformAxes() const {
    if (!ok_ || shapes_.size() != 1) return {};
    const Shape& s = shapes_[0];
    const bool covers = s.type == Type::RECTANGLE && s.hasFill && !s.hasOutline && s.rect.x <= 0 && s.rect.y <= 0 &&
                        s.rect.x + s.rect.width >= size_.x && s.rect.y + s.rect.height >= size_.y;
    if (!covers) return {};
    switch (s.gradient.kind) {
        case Gradient::Kind::NONE: return {true, true};
        // A gradient from (0, 2) to (0, 0) changes only with y, so x is uniform and y is not.
        case Gradient::Kind::LINEAR: return {s.gradient.from.x == s.gradient.to.x, s.gradient.from.y == s.gradient.to.y};
        case Gradient::Kind::RADIAL: return {};
    }
    return {};
}

Image ShapeSprite::Rasterize(int width, int height) const {
    // The image can differ from the size asked for: zero or less becomes 1, and more than 8192
    // becomes 8192.
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    if (!ok_) return Image::Placeholder(width, height);
    CairoTarget target(width, height);
    if (!target.ok()) return Image::Placeholder(width, height);
    // Built from the clamped size, so the whole sprite still fits the image when a side was cut
    // down.
    Mapping m{width / size_.x, height / size_.y, static_cast<double>(height)};
    // Later shapes are painted over earlier ones.
    for (const Shape& shape : shapes_) DrawShape(target.context(), shape, m, width, height);
    return target.Finish();
}

}  // namespace engine
