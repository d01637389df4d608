#include "engine/render/RenderSystem.h"

namespace engine {

RenderSystem::~RenderSystem() = default;
void RenderSystem::Draw() {}
void RenderSystem::OnComponentRemoved(Component&) {}

}  // namespace engine
