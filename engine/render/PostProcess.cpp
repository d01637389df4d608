/*
 * Provides CPU steps for glow and vignette effects. BrightPass, Scale and Blur rewrite an image in
 * place, with Blur borrowing a second image of equal size, while MakeVignette fills an overlay
 * whose alpha grows towards the corners.
 */
#include "engine/render/PostProcess.h"

#include <algorithm>
#include <cmath>

namespace engine::postprocess {

void BrightPass(Image& image, float threshold) {
    threshold = math::Clamp01(threshold);
    for (int y = 0; y < image.height(); ++y) {
        Color32* row = image.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            Color32& p = row[x];
            // Colour as it shows over the frame (alpha weights it).
            float a = p.a / 255.0f;
            float r = p.r * a, g = p.g * a, b = p.b * a;
            // The strongest channel decides brightness, so a saturated colour can glow as readily
            // as white.
            float bright = std::max({r, g, b}) / 255.0f;
            // Only the excess over the threshold glows, in the pixel's own hue.
            float k = bright > threshold ? (bright - threshold) / bright : 0.0f;
            // At threshold 0.5 an opaque {255, 102, 0} has k = 0.5 and becomes {127, 51, 0}. The
            // result is opaque because alpha is already multiplied in.
            p = {static_cast<uint8_t>(std::min(255.0f, r * k)), static_cast<uint8_t>(std::min(255.0f, g * k)),
                 static_cast<uint8_t>(std::min(255.0f, b * k)), 255};
        }
    }
}

void Scale(Image& image, float factor) {
    if (factor == 1) return;
    // A negative factor acts as 0, as casting a negative float to uint8_t would be undefined.
    // Alpha is left alone.
    factor = std::max(0.0f, factor);
    for (int y = 0; y < image.height(); ++y) {
        Color32* row = image.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            Color32& p = row[x];
            p.r = static_cast<uint8_t>(std::min(255.0f, p.r * factor));
            p.g = static_cast<uint8_t>(std::min(255.0f, p.g * factor));
            p.b = static_cast<uint8_t>(std::min(255.0f, p.b * factor));
        }
    }
}

namespace {

// One box pass along rows (horizontal) or columns, from src into dst, clamping at the edges.
void BoxPass(const Image& src, Image& dst, int radius, bool horizontal) {
    // Keeps running sums, so the cost per pixel does not grow with the radius. src and dst must be
    // different images, because the window still reads pixels behind the one being written.
    int w = src.width(), h = src.height();
    int lines = horizontal ? h : w;
    int length = horizontal ? w : h;
    int window = 2 * radius + 1;
    auto at = [&](const Image& im, int line, int i) -> Color32 {
        // Positions past an end repeat the edge pixel, so the window always holds 2 * radius + 1
        // samples.
        i = std::clamp(i, 0, length - 1);
        return horizontal ? im.At(i, line) : im.At(line, i);
    };
    for (int line = 0; line < lines; ++line) {
        int sr = 0, sg = 0, sb = 0, sa = 0;
        for (int i = -radius; i <= radius; ++i) {
            Color32 c = at(src, line, i);
            sr += c.r, sg += c.g, sb += c.b, sa += c.a;
        }
        for (int i = 0; i < length; ++i) {
            Color32 out{static_cast<uint8_t>(sr / window), static_cast<uint8_t>(sg / window),
                        static_cast<uint8_t>(sb / window), static_cast<uint8_t>(sa / window)};
            if (horizontal) {
                dst.Set(i, line, out);
            } else {
                dst.Set(line, i, out);
            }
            // Slides the window one step. With radius 1, the row 0, 0, 90, 0 comes out as 0, 30,
            // 30, 30.
            Color32 in = at(src, line, i + radius + 1), gone = at(src, line, i - radius);
            sr += in.r - gone.r, sg += in.g - gone.g, sb += in.b - gone.b, sa += in.a - gone.a;
        }
    }
}

}  // namespace

void Blur(Image& image, int radius, Image& scratch) {
    if (radius <= 0 || image.empty()) return;
    if (scratch.width() != image.width() || scratch.height() != image.height())
        scratch.Reset(image.width(), image.height());
    // Each pass goes to scratch and back, so the result ends up in image. Repeating the box
    // softens its hard-edged falloff.
    for (int pass = 0; pass < 2; ++pass) {
        BoxPass(image, scratch, radius, true);
        BoxPass(scratch, image, radius, false);
    }
}

void MakeVignette(Image& out, int width, int height, const VignetteSettings& settings) {
    // Old contents need no clearing, since every pixel is overwritten below.
    if (out.width() != width || out.height() != height) out.Reset(width, height);
    float strength = math::Clamp01(settings.strength) * math::Clamp01(settings.color.a);
    // Distance at which darkening starts: smoothness 0.4 leaves the inner 0.6 clear, and
    // smoothness 0 gives no vignette at all.
    float inner = 1.0f - math::Clamp01(settings.smoothness);
    uint8_t r = static_cast<uint8_t>(math::Clamp01(settings.color.r) * 255 + 0.5f);
    uint8_t g = static_cast<uint8_t>(math::Clamp01(settings.color.g) * 255 + 0.5f);
    uint8_t b = static_cast<uint8_t>(math::Clamp01(settings.color.b) * 255 + 0.5f);
    for (int y = 0; y < height; ++y) {
        Color32* row = out.Row(y);
        // Sampling at pixel centres keeps the result symmetric: a height of 4 gives -0.75, -0.25,
        // 0.25, 0.75.
        float v = ((y + 0.5f) / height) * 2 - 1;
        for (int x = 0; x < width; ++x) {
            float u = ((x + 0.5f) / width) * 2 - 1;
            // 0 in the middle, 1 in the corners.
            float d = std::sqrt((u * u + v * v) * 0.5f);
            // The inner >= 1 case avoids dividing by zero.
            float t = inner >= 1 ? 0.0f : math::SmoothStep01((d - inner) / (1 - inner));
            row[x] = {r, g, b, static_cast<uint8_t>(strength * t * 255 + 0.5f)};
        }
    }
}

}  // namespace engine::postprocess
