// Post-processing of the finished frame (bloom, colourise, vignette) and the CPU passes behind it.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Bright parts (brightest channel above `threshold`, 0..1) are blurred on a downsampled copy and
// added back, scaled by `intensity`: a cheap glow.
struct BloomSettings {
    bool enabled = false;
    float threshold = 0.8f;
    float intensity = 1.0f;
    // Blur reach as a fraction of the frame height.
    float radius = 0.02f;
};

// Darkens toward the edges: `strength` (0..1) is how much of `color` covers the corners;
// `smoothness` (0..1) is how far toward the centre the fade begins.
struct VignetteSettings {
    bool enabled = false;
    Color color{0, 0, 0, 1};
    float strength = 0.3f;
    float smoothness = 0.6f;
};

// A tint blended over the whole frame; the colour's alpha is how much of it shows.
struct ColorizeSettings {
    bool enabled = false;
    Color color{1, 1, 1, 0};
};

// Applied in this order: bloom, colourise, vignette.
struct PostProcessSettings {
    BloomSettings bloom;
    ColorizeSettings colorize;
    VignetteSettings vignette;
};

namespace postprocess {

// Keeps the part of each pixel's brightness (its brightest channel) above the threshold; alpha
// becomes opaque so the result can be added.
void BrightPass(Image& image, float threshold);

// Multiplies colour (not alpha) by a factor, saturating.
void Scale(Image& image, float factor);

// Two separable box passes of the given radius (near Gaussian); scratch is reused storage.
void Blur(Image& image, int radius, Image& scratch);

// The vignette as an overlay: the colour with alpha rising toward the corners.
void MakeVignette(Image& out, int width, int height, const VignetteSettings& settings);

}  // namespace postprocess

}  // namespace engine
