// CPU pixels: the common currency between rasterisers, PNG files, textures and frame read-backs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes");

// RGBA8 pixels, rows top to bottom, bytes R, G, B, A in memory.
// Alpha is straight (not premultiplied): SDL's standard blend expects it, and a pixel's colour stays
// readable at any alpha. Rasterisers that produce premultiplied pixels (cairo) convert on the way in.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Bytes per row.
    int pitch() const { return width_ * 4; }

    Color32* data() { return pixels_.data(); }
    const Color32* data() const { return pixels_.data(); }
    Color32* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const Color32* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

    // Unchecked: callers stay inside 0 <= x < width, 0 <= y < height.
    Color32 At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void Set(int x, int y, Color32 c) { pixels_[static_cast<size_t>(y) * width_ + x] = c; }

    void Fill(Color32 c);
    // Resizes, keeping no pixels; storage is reused when it is large enough.
    void Reset(int width, int height, Color32 fill = {0, 0, 0, 0});

    // Converts to and from premultiplied alpha in place (for compositing steps that need it).
    void Premultiply();
    void Unpremultiply();

    // Two-colour checkerboard; the placeholder for art that could not be loaded is magenta and white
    // so a missing picture is obvious on screen.
    static Image Checker(int width, int height, int cell, Color32 a, Color32 b);
    static Image Placeholder(int width, int height);

    // Turns pixels that cairo drew straight into this image (rows of width * 4 bytes holding its
    // premultiplied 32-bit ARGB words in native byte order) into straight RGBA8, in place.
    void ConvertFromPremultipliedArgb32();

    bool operator==(const Image& o) const {
        return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
    }

private:
    // Storage from calloc: a new picture's pixels start transparent without being written, since
    // a large block comes from the system already zeroed and the allocator knows not to clear it
    // again (a scene-wide raster was zero-filled by hand before cairo drew into it).
    template <class T>
    struct ZeroedAllocator {
        using value_type = T;
        ZeroedAllocator() = default;
        template <class U>
        ZeroedAllocator(const ZeroedAllocator<U>&) {}
        T* allocate(size_t n) {
            void* p = std::calloc(n, sizeof(T));
            if (!p) throw std::bad_alloc();
            return static_cast<T*>(p);
        }
        void deallocate(T* p, size_t) { std::free(p); }
        // Value-initialised elements are left as calloc gave them: all zero bytes.
        template <class U>
        void construct(U*) {}
        template <class U, class... Args>
        void construct(U* p, Args&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
        bool operator==(const ZeroedAllocator&) const { return true; }
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<Color32, ZeroedAllocator<Color32>> pixels_;
};

}  // namespace engine
