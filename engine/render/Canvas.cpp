/*
 * Registers the canvas with the RenderSystem from both its creation and its enable hook.
 */
#include "engine/render/Canvas.h"

#include "engine/core/ObjectWorld.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Canvas::OnCreate() {
    service<RenderSystem>().Register(*this);
}
void Canvas::OnEnable() {
    service<RenderSystem>().Register(*this);
}

}  // namespace engine
