// A component's hold on the picture it draws: the sprite rasterised at the density last asked
// for and its texture on the device, looked up again only when the path, the density or the
// device changes, so a frame of unchanged sprites does no lookups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderDevice;
class RenderSystem;
struct Sprite;

class SpriteBinding {
public:
    SpriteBinding();
    ~SpriteBinding();

    // The sprite of path at pixelsPerUnit; null for an empty path. Missing art is the placeholder
    // (reported once by the sprite loader). When the world does not wait for pictures
    // (RenderSystem::SetWaitForPictures) and the raster is still being made, another density of
    // the picture stands in meanwhile, or null when there is none yet: skip the draw. With wait,
    // when nothing can stand in, it is made in the frame all the same (what must never be missing
    // for a frame, such as a mask).
    const Sprite* Get(RenderSystem& system, const std::string& path, float pixelsPerUnit, bool wait = false);
    // The texture of the sprite Get gave last, uploaded on first use.
    TextureId Texture(RenderSystem& system, RenderDevice& device);
    // The sprite Get gave last, if its path is still path.
    const Sprite* Current(const std::string& path) const;

private:
    std::string path_;
    float pixelsPerUnit_ = 0;
    std::shared_ptr<const Sprite> sprite_;
    TextureId texture_;
    bool exact_ = false;  // sprite_ is of pixelsPerUnit_ (not a stand-in)
    uint64_t textureEpoch_ = 0;
};

// Pixel densities are asked for in steps (a quarter octave, rounded up), so that a sprite whose
// scale or size animates is rasterised a few times rather than every frame.
float StepUp(float value);
// `base` is the density art is drawn at 1:1 and factor how much larger it shows; factors at or
// below 1 give base itself, and above 8 are drawn at 8.
float SteppedDensity(float base, float factor);
// The stepped density for a picture of `natural` world size drawn at `shown` size through m.
float ShownDensity(float base, const Affine2& m, Vec2 shown, Vec2 natural);
// The stepped density at which a picture of `natural` units fills `shown` pixels (canvas images).
float FillingDensity(const Affine2& m, Vec2 shown, Vec2 natural);

}  // namespace engine
