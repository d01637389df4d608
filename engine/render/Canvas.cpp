#include "engine/render/Canvas.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Canvas::OnCreate() {
    world().renderer().Register(*this);
}
void Canvas::OnEnable() {
    world().renderer().Register(*this);
}

}  // namespace engine
