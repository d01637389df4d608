/*
 * Turns the component's fields into the settings the device takes, limiting some to 0..1 and
 * switching off effects that would show nothing.
 */
#include "engine/render/PostProcessing.h"

namespace engine {

PostProcessSettings PostProcessing::settings() const {
    PostProcessSettings s;
    s.bloom.enabled = bloomEnabled && bloomIntensity > 0;
    s.bloom.threshold = math::Clamp01(bloomThreshold);
    s.bloom.intensity = bloomIntensity;
    s.bloom.radius = bloomRadius;
    s.colorize.enabled = colorizeEnabled && colorizeColor.a > 0;
    s.colorize.color = colorizeColor;
    // Alpha moves into strength, leaving the colour opaque: 0.3 alpha times strength 1 gives 0.3.
    float strength = math::Clamp01(vignetteStrength * vignetteColor.a);
    s.vignette.enabled = vignetteEnabled && strength > 0;
    s.vignette.color = {vignetteColor.r, vignetteColor.g, vignetteColor.b, 1};
    s.vignette.strength = strength;
    s.vignette.smoothness = math::Clamp01(vignetteSmoothness);
    return s;
}

}  // namespace engine
