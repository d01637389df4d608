/*
 * Puts up the completion overlay once per scene and keeps it in front of the camera. An activity
 * calls the static Report(), which finds the scene's manager and hands over to
 * OnSceneCompletion(); that builds the overlay, sets its icons and dimming, and may go on to the
 * reward star. The completionOverlay reference is the state the methods share: while it is empty
 * the frame updates do nothing, and once set it turns further reports away, keeps panning off and
 * makes the overlay follow the view.
 */
#include "game/app/SceneCompletionManager.h"

#include "engine/anim/TweenManager.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/world/World.h"
#include "game/app/ISceneIcon.h"
#include "game/app/SavedGameState.h"
#include "game/app/StoredKeys.h"
#include "game/app/YouGotAStarObject.h"
#include "game/input/CameraPanController.h"
#include "game/util/FindService.h"
#include "game/util/TimeUtil.h"
#include "game/world/CameraContainingSceneSetup.h"

namespace game {

namespace {
// Takes x and y from the main camera but leaves z at 0, so that the overlay does not move to the
// camera's own depth. Without a camera it falls back to the origin.
engine::Vec3 CameraCentre(engine::World& world) {
    engine::Camera* camera = engine::Camera::main(world);
    if (!camera) return {0, 0, 0};
    engine::Vec3 p = camera->object().position();
    return {p.x, p.y, 0};
}
}  // namespace

void SceneCompletionManager::OnStart() {
    engine::Camera* camera = engine::Camera::main(world());
    // Looked up once. The reference stays empty when there is no camera or it has no pan
    // controller, and Update() then skips the panning.
    cameraPanController.Reset(camera ? camera->GetComponent<CameraPanController>() : nullptr);
}

void SceneCompletionManager::Report(engine::Component& controller, IconType sceneType) {
    auto* manager =
        CameraContainingSceneSetup::GetSceneCompletionManager<SceneCompletionManager>(controller.world());
    if (!manager) {
        controller.world().log().Error(engine::Format(controller.typeName(), " on \"",
                                                      controller.object().path(),
                                                      "\": no SceneCompletionManager on an object tagged \"",
                                                      CameraContainingSceneSetup::SCENE_CONFIG_TAG, "\""));
        return;
    }
    manager->OnSceneCompletion(sceneType);
}

void SceneCompletionManager::OnSceneCompletion(IconType sceneType) {
    if (completionOverlay) return;  // the first report wins
    // This return leaves completionOverlay empty, so a later report gets here again and logs
    // again.
    if (!completionOverlayTemplate.valid()) {
        world().log().Error("SceneCompletionManager on \"" + object().path() +
                            "\": no completion overlay template");
        return;
    }
    engine::Object* overlay = world().Instantiate(completionOverlayTemplate, CameraCentre(world()));
    if (!overlay) return;
    // Has to be set before RewardStar() is called below, because that method takes the overlay
    // from this field and gives up if it is empty.
    completionOverlay.Reset(overlay);
    overlay->SetPosition(CameraCentre(world()));

    // A missing icon is logged and the rest of the overlay is still set up, so one content error
    // does not cost the player the other button.
    auto setIcon = [&](const char* name, IconType type) {
        engine::Object* o = overlay->FindChild(name);
        auto* icon = o ? o->GetComponent<ISceneIcon>() : nullptr;
        if (icon)
            icon->ShowScene(type);
        else
            world().log().Error(
                engine::Format("completion overlay \"", completionOverlayTemplate.resourcePath,
                               "\" has no direct child \"", name, "\" with a HomeSceneAnimatedIcon"));
    };
    setIcon(kTryAgainIcon, sceneType);
    setIcon(kHomeIcon, IconType::HOME_SCENE);
    if (engine::Object* dim = overlay->FindChild(kDim))
        engine::Tween::Alpha(*dim, 1, kDimSeconds);
    else
        world().log().Error(engine::Format("completion overlay \"", completionOverlayTemplate.resourcePath,
                                           "\" has no direct child \"", kDim, "\""));

    // A missing key reads as 0 and gives no star. The value is only read here, not reset, so it
    // also holds for the next scene completed.
    if (world().settings().GetInt(StoredKeys::REWARD_AFTER_SCENE, 0) == 1) RewardStar();
}

void SceneCompletionManager::RewardStar() {
    engine::Object* overlay = completionOverlay.get();
    if (!overlay) {
        world().log().Error("SceneCompletionManager: a reward star needs the completion overlay");
        return;
    }
    // Storing the star and showing it do not depend on each other: without a saved game state the
    // star still appears, and without a star object it is still counted. At 20 stars AddStars()
    // leaves the count at 20, yet the star is shown.
    if (SavedGameState* saved = FindService<SavedGameState>(world()))
        saved->AddStars(1);
    else
        world().log().Error("SceneCompletionManager: no saved game state; the reward star is not stored");

    YouGotAStarObject* star = overlay->GetComponentInChildren<YouGotAStarObject>();
    if (!star) {
        world().log().Error("completion overlay \"" + completionOverlayTemplate.resourcePath +
                            "\" carries no YouGotAStarObject");
        return;
    }
    // With the camera at (5, 2) the star is placed at (5, 10, 0).
    star->object().SetPosition(CameraCentre(world()) + engine::Vec3{0, kStarHeight, 0});
    // The overlay may be destroyed during the one-second delay, so the callback tests a reference
    // instead of holding a bare pointer.
    engine::Ref<YouGotAStarObject> starRef(star);
    TimeUtil::AfterSeconds(*this, kStarDelaySeconds, [starRef] {
        if (starRef) starRef->Appear([] {});
    });
}

void SceneCompletionManager::Update() {
    // Repeated each frame, so that panning switched on elsewhere while the overlay is up does not
    // last.
    if (completionOverlay && cameraPanController) cameraPanController->SetCameraPanningEnabledAll(false);
}

void SceneCompletionManager::LateUpdate() {
    FollowCamera();
}

void SceneCompletionManager::FollowCamera() {
    if (engine::Object* overlay = completionOverlay.get()) overlay->SetPosition(CameraCentre(world()));
}

}  // namespace game
