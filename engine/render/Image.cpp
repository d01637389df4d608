/*
 * Sizes, fills and converts pixels held in rows without gaps. Construction and the checkerboards
 * go through Reset, which sets dimensions and storage together. The conversions work in place and
 * record nothing about the current alpha form, so callers must keep track of it.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace engine {

Image::Image(int width, int height, Color32 fill) {
    Reset(width, height, fill);
}

void Image::Fill(Color32 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Image::Reset(int width, int height, Color32 fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    const size_t count = static_cast<size_t>(width_) * height_;
    if (fill == Color32{0, 0, 0, 0} && count > pixels_.capacity()) {
        // New storage comes zeroed: let go of the old first, then take it without writing it.
        pixels_ = {};
        // Growing past the capacity brings a fresh calloc block, whose zeros the allocator's empty
        // construct leaves alone. Within the old capacity this resize would expose stale pixels,
        // hence the assign below.
        pixels_.resize(count);
        return;
    }
    pixels_.assign(count, fill);
}

void Image::Premultiply() {
    for (Color32& p : pixels_) {
        // Adding 127 rounds to nearest: 100 at alpha 128 gives 12927 / 255 = 50.
        p.r = static_cast<uint8_t>((p.r * p.a + 127) / 255);
        p.g = static_cast<uint8_t>((p.g * p.a + 127) / 255);
        p.b = static_cast<uint8_t>((p.b * p.a + 127) / 255);
    }
}

void Image::Unpremultiply() {
    for (Color32& p : pixels_) {
        if (p.a == 0) {
            p = {0, 0, 0, 0};
        } else if (p.a < 255) {
            int half = p.a / 2;
            // A colour above its alpha would overflow the byte without the cap: 200 at alpha 100
            // comes to 510.
            p.r = static_cast<uint8_t>(std::min(255, (p.r * 255 + half) / p.a));
            p.g = static_cast<uint8_t>(std::min(255, (p.g * 255 + half) / p.a));
            p.b = static_cast<uint8_t>(std::min(255, (p.b * 255 + half) / p.a));
        }
    }
}

Image Image::Checker(int width, int height, int cell, Color32 a, Color32 b) {
    Image image(width, height);
    cell = std::max(1, cell);
    for (int y = 0; y < image.height(); ++y) {
        Color32* row = image.Row(y);
        for (int x = 0; x < image.width(); ++x) row[x] = ((x / cell + y / cell) % 2 == 0) ? a : b;
    }
    return image;
}

Image Image::Placeholder(int width, int height) {
    int cell = std::max(1, std::min(width, height) / 8);
    return Checker(width, height, cell, {255, 0, 255, 255}, {255, 255, 255, 255});
}

void Image::ConvertFromPremultipliedArgb32() {
    for (Color32& p : pixels_) {
        uint32_t w;
        // Reading the whole word keeps the shifts below right on either byte order.
        std::memcpy(&w, &p, 4);
        p = {static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w),
             static_cast<uint8_t>(w >> 24)};
    }
    Unpremultiply();
}

}  // namespace engine
