// The end of an activity: on the first completion report the scene dims under an overlay that
// offers to play again or go home, follows the camera and stops panning, and, when this launch's
// draw says so, awards a reward star.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/app/IconType.h"

namespace game {

class CameraPanController;

class SceneCompletionManager : public engine::Component {
public:
    static constexpr const char* kTryAgainIcon = "TrySameSceneAgain";
    static constexpr const char* kHomeIcon = "GotoHomeScene";
    static constexpr const char* kDim = "SceneCompletionDim";
    static constexpr float kDimSeconds = 0.5f;
    static constexpr float kStarDelaySeconds = 1.0f;
    // Where the reward star lands, above the view's centre.
    static constexpr float kStarHeight = 8;

    // Scene data.
    engine::Template completionOverlayTemplate;

    engine::Ref<engine::Object> completionOverlay;
    engine::Ref<CameraPanController> cameraPanController;

    // Reports the scene's completion to the manager on the "SceneConfig" object; a scene without
    // one is a content error, logged.
    static void Report(engine::Component& controller, IconType sceneType);
    // Shows the overlay for the scene; reports after the first are ignored.
    void OnSceneCompletion(IconType sceneType);
    // Adds a star to the saved count and shows it dropping into the overlay.
    void RewardStar();

    void OnStart() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FollowCamera();
};

}  // namespace game
