#include "engine/render/CanvasImage.h"

#include "engine/core/Object.h"

namespace engine {

Vec2 CanvasImage::screenPosition() const { return object().position().xy(); }

}  // namespace engine
