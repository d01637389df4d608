#include "engine/render/Renderer.h"

namespace engine {

Renderer::~Renderer() = default;
void Renderer::Draw() {}
void Renderer::OnComponentRemoved(Component&) {}

}  // namespace engine
