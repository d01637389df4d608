// Registers the props components for scene data.
#include "engine/data/ComponentRegistry.h"
#include "game/props/GroundBehavior.h"
#include "game/props/GroundColliderGenerator.h"
#include "game/props/HoleInCollider.h"

namespace game {
void RegisterPropsComponents(engine::ComponentRegistry& registry) {
    // --- ground ---------------------------------------------------------------------------------
    registry.Add<GroundBehavior>("GroundBehavior")
        .Field("adjustColorFactor", &GroundBehavior::adjustColorFactor)
        .Field("alpha", &GroundBehavior::alpha);
    registry.Add<GroundColliderGenerator>("GroundColliderGenerator")
        .Field("boundToObject", &GroundColliderGenerator::boundToObject)
        .Field("marginLeft", &GroundColliderGenerator::marginLeft)
        .Field("marginTop", &GroundColliderGenerator::marginTop)
        .Field("marginRight", &GroundColliderGenerator::marginRight)
        .Field("marginBottom", &GroundColliderGenerator::marginBottom);
    registry.Add<HoleInCollider>("HoleInCollider").Field("holeTrigger", &HoleInCollider::holeTrigger);
}
}  // namespace game
