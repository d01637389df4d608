// Registers the app components (start-up, scene changes, saved state, main menu) for scene data.
#include "engine/data/ComponentRegistry.h"
#include "engine/media/VideoPlayer.h"
#include "game/app/ApplicationSetupScript.h"
#include "game/app/Global.h"
#include "game/app/InitGameScene.h"
#include "game/app/MainMenuScene.h"
#include "game/app/PlayButtonScript.h"
#include "game/app/SavedGameState.h"
#include "game/app/SceneChangeManager.h"
#include "game/app/TransitionMaskScript.h"

namespace game {

// Ties the names used in scene data to classes, along with the fields and methods data may refer
// to. The class names are plain strings, so renaming a class in code must leave its string alone
// or existing data no longer matches.
void RegisterAppComponents(engine::ComponentRegistry& registry) {
    registry.Add<Global>("Global");
    registry.Add<ApplicationSetupScript>("ApplicationSetupScript");
    registry.Add<SavedGameState>("SavedGameState")
        .Method("AddStars", &SavedGameState::AddStars)
        .Method("DeductStars", &SavedGameState::DeductStars)
        .Method("IncrementGameCount", &SavedGameState::IncrementGameCount);
    registry.Add<SceneChangeManager>("SceneChangeManager")
        .Field(FIELD(SceneChangeManager, transitionCanvasTemplate))
        .Field(FIELD(SceneChangeManager, transitionCount))
        .Method("ChangeSceneAnimated", &SceneChangeManager::ChangeSceneAnimated);
    // The two methods differ in when they work: the first releases the held menu at once, the
    // second does nothing until isVideoCompleted is true. Data that sets that field to true
    // therefore lets the second one through before the clip ends. The load operation is not
    // registered, as OnStart creates it.
    registry.Add<InitGameScene>("InitGameScene")
        .Field(FIELD(InitGameScene, introPlayer))
        .Field(FIELD(InitGameScene, introClip))
        .Field(FIELD(InitGameScene, isVideoCompleted))
        .Method("AllowSceneToLoad", &InitGameScene::AllowSceneToLoad)
        .Method("AllowSceneToLoadAfterVideo", &InitGameScene::AllowSceneToLoadAfterVideo);
    // The menu's own timer calls this method too, so a control bound to it in data just moves on
    // sooner.
    registry.Add<MainMenuScene>("MainMenuScene")
        .Method("OnContinueToNextScene", &MainMenuScene::OnContinueToNextScene);
    registry.Add<PlayButtonScript>("PlayButtonScript")
        .Field(FIELD(PlayButtonScript, initialScale))
        .Field(FIELD(PlayButtonScript, onPlayButtonTapped));
    registry.Add<TransitionMaskScript>("TransitionMaskScript");
}

}  // namespace game
