// The post-processing stage of a camera: put it on the main camera's object and the frame is
// finished with bloom, colourise and vignette (in that order) as set here. Screen-space canvases
// are drawn after it and stay as they are.
//
//   bloomEnabled      bright parts glow
//   bloomThreshold    0..1: how bright (the brightest channel) a pixel must be to glow
//   bloomIntensity    how strongly the glow is added back
//   bloomRadius       reach of the glow, as a fraction of the screen height
//   colorizeEnabled   on by default: with colorizeColor's alpha at 0 it changes nothing
//   colorizeColor     a tint laid over the frame; its alpha is how much of it shows
//   vignetteEnabled   the edges darken toward vignetteColor
//   vignetteColor     the colour of the edges; its alpha is the vignette's strength
//   vignetteStrength  multiplies that alpha (1 by default, so the colour's alpha alone can drive it)
//   vignetteSmoothness 0..1: how far toward the centre the fade begins
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/PostProcess.h"

namespace engine {

class PostProcessing : public Component {
public:
    bool bloomEnabled = false;
    float bloomThreshold = 0.8f;
    float bloomIntensity = 1.0f;
    float bloomRadius = 0.02f;

    bool colorizeEnabled = true;
    Color colorizeColor{1, 1, 1, 0};

    bool vignetteEnabled = false;
    Color vignetteColor{0, 0, 0, 0.3f};
    float vignetteStrength = 1.0f;
    float vignetteSmoothness = 0.6f;

    // What the device is given for a frame.
    PostProcessSettings settings() const;
};

}  // namespace engine
