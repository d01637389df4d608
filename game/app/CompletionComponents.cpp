// Registers the scene completion components for scene data.
#include "engine/data/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/SceneCompletionManager.h"
#include "game/app/YouGotAStarObject.h"

namespace game {

// Makes the completion classes available to scene data by name, with their overlay template and
// picture parts as fields.
void RegisterCompletionComponents(engine::ComponentRegistry& registry) {
    registry.Add<SceneCompletionManager>("SceneCompletionManager")
        .Field(FIELD(SceneCompletionManager, completionOverlayTemplate))
        .Method("OnSceneCompletion", &SceneCompletionManager::OnSceneCompletion)
        .Method("RewardStar", &SceneCompletionManager::RewardStar);
    // Only fields are registered for this one, whereas the manager above also exposes methods that
    // data can call by name.
    registry.Add<YouGotAStarObject>("YouGotAStarObject")
        .Field(FIELD(YouGotAStarObject, glow))
        .Field(FIELD(YouGotAStarObject, plus))
        .Field(FIELD(YouGotAStarObject, restScale));
}

}  // namespace game
