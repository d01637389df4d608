#include "engine/render/RenderComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasImage.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Enum<Renderer::MaskInteraction>(
        "MaskInteraction", {{"NONE", 0}, {"VISIBLE_INSIDE_MASK", 1}, {"VISIBLE_OUTSIDE_MASK", 2}});
    registry.Add<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction);
    registry.Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
    registry.Add<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    registry.Add<CanvasImage>("CanvasImage")
        .Field("sprite", &CanvasImage::sprite)
        .Field("color", &CanvasImage::color)
        .Field("size", &CanvasImage::size);
}

}  // namespace engine
