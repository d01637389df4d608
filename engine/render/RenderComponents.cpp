/*
 * Binds the names used in scene data to component members, so that reading a scene fills the
 * fields directly. Registration adds a type, then chains one field after another on the builder it
 * returns; renderers first pass through a shared helper for their common fields. The codec for
 * optional values wraps the codec of the inner type and adds null as the unset state. The strings
 * are the data format: renaming one here stops existing data from matching.
 */
#include "engine/render/RenderComponents.h"

#include <optional>

#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasImage.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// A value that may be left unset in data (a pivot that defaults to the picture's own); null unsets it.
template <class T>
struct FieldCodec<std::optional<T>, void> {
    static bool Read(const DataNode& n, std::optional<T>& out, BindContext& ctx) {
        if (n.IsNull()) {
            out.reset();
            return true;
        }
        // Reads into a copy that starts from the current value, or a default T when unset, so a
        // failed read leaves out unchanged.
        T value = out.value_or(T{});
        if (!FieldCodec<T>::Read(n, value, ctx)) return false;
        out = value;
        return true;
    }
    // Unset is written as null, the form Read turns back into unset.
    static std::string Write(const std::optional<T>& v) { return v ? FieldCodec<T>::Write(*v) : "null"; }
};

namespace {

// The fields every renderer shares.
template <class T>
TypeBuilder<T> RendererFields(TypeBuilder<T> b) {
    // Returns the builder so that the caller can go on adding the type's own fields.
    return b.Field("sortingLayerName", &T::sortingLayerName)
        .Field("sortingOrder", &T::sortingOrder)
        .Field("maskInteraction", &T::maskInteraction);
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
    // The numbers are typed by hand, so they must be kept in step with the enumerators.
    registry.Enum<Renderer::MaskInteraction>(
        "MaskInteraction", {{"NONE", 0}, {"VISIBLE_INSIDE_MASK", 1}, {"VISIBLE_OUTSIDE_MASK", 2}});
    RendererFields(registry.Add<SpriteRenderer>("SpriteRenderer"))
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    // A mask takes the shared fields too, but the draw list leaves masks out, so its sortingOrder
    // gives it no place among the drawn renderers.
    RendererFields(registry.Add<SpriteMask>("SpriteMask"))
        .Field("sprite", &SpriteMask::sprite)
        .Field("alphaCutoff", &SpriteMask::alphaCutoff)
        .Field("size", &SpriteMask::size)
        .Field("pivot", &SpriteMask::pivot)
        .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .Field("backSortingOrder", &SpriteMask::backSortingOrder)
        .Field("frontSortingLayerName", &SpriteMask::frontSortingLayerName)
        .Field("backSortingLayerName", &SpriteMask::backSortingLayerName);
    registry.Add<MeshFilter>("MeshFilter")
        .Field("vertices", &MeshFilter::vertices)
        .Field("colors", &MeshFilter::colors)
        .Field("uv", &MeshFilter::uv)
        .Field("triangles", &MeshFilter::triangles);
    RendererFields(registry.Add<MeshRenderer>("MeshRenderer"))
        .Field("texture", &MeshRenderer::texture)
        .Field("color", &MeshRenderer::color);
    RendererFields(registry.Add<LineRenderer>("LineRenderer"))
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    // An orthographicSize of 0 or less makes the frame use the project's camera size.
    registry.Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
    // Values are bound raw and limited only in settings(): a bloomThreshold of 1.5 stays so here
    // and reaches the device as 1.
    registry.Add<PostProcessing>("PostProcessing")
        .Field("bloomEnabled", &PostProcessing::bloomEnabled)
        .Field("bloomThreshold", &PostProcessing::bloomThreshold)
        .Field("bloomIntensity", &PostProcessing::bloomIntensity)
        .Field("bloomRadius", &PostProcessing::bloomRadius)
        .Field("colorizeEnabled", &PostProcessing::colorizeEnabled)
        .Field("colorizeColor", &PostProcessing::colorizeColor)
        .Field("vignetteEnabled", &PostProcessing::vignetteEnabled)
        .Field("vignetteColor", &PostProcessing::vignetteColor)
        .Field("vignetteStrength", &PostProcessing::vignetteStrength)
        .Field("vignetteSmoothness", &PostProcessing::vignetteSmoothness);
    // Orders canvases among themselves, lower first; equal values keep creation order.
    registry.Add<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    // Has no sorting field: images draw in the order of the object tree under their canvas,
    // parents before children.
    registry.Add<CanvasImage>("CanvasImage")
        .Field("sprite", &CanvasImage::sprite)
        .Field("color", &CanvasImage::color)
        .Field("size", &CanvasImage::size);
}

}  // namespace engine
