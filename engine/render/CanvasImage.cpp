#include "engine/render/CanvasImage.h"

#include <cmath>

#include "engine/core/ObjectWorld.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Transforms.h"

namespace engine {

Vec2 CanvasImage::screenPosition() const {
    return object().position().xy();
}

void CanvasImage::Draw(RenderDevice& device) {
    // Idle overlays (a dissolve panel between scene changes) rest at alpha 0.
    if (color.a <= 0 || size.x == 0 || size.y == 0) return;
    const Affine2 m = ObjectToWorld(object());
    QuadDraw q;
    q.transform = m;
    q.size = size;
    q.tint = color;
    if (!sprite.empty()) {
        RenderSystem& system = service<RenderSystem>();
        Vec2 natural = system.sprites().Measure(sprite).size;
        // The picture's pixels per unit that fill the rectangle, in steps so a resize animation
        // does not rasterise every frame.
        float density = FillingDensity(m, size, natural);
        // Not drawn while its picture is still being made: a blank rectangle would flash.
        if (!binding_.Get(system, sprite, density)) return;
        q.texture = binding_.Texture(system, device);
    }
    device.DrawQuad(q);
}

}  // namespace engine
