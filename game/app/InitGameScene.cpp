#include "game/app/InitGameScene.h"

#include <limits>

#include "engine/data/SceneManager.h"
#include "engine/media/VideoPlayer.h"
#include "engine/storage/Settings.h"
#include "engine/world/World.h"
#include "game/app/StoredKeys.h"

namespace game {

void InitGameScene::AllowSceneToLoad() {
    if (sceneLoadOperation) sceneLoadOperation->allowSceneActivation = true;
}

void InitGameScene::AllowSceneToLoadAfterVideo() {
    if (isVideoCompleted) AllowSceneToLoad();
}

void InitGameScene::OnStart() {
    sceneLoadOperation = world().scenes().LoadSceneAsync(kMenuScene);  // logs when it is missing
    if (sceneLoadOperation) sceneLoadOperation->allowSceneActivation = false;

    engine::VideoPlayer* player = introPlayer.get();
    if (!player) {
        // No intro to wait for: the menu comes in as soon as it is loaded.
        world().log().Error("InitGameScene on \"" + object().path() + "\": no intro player");
        AllowSceneToLoad();
        return;
    }
    player->clip = introClip;
    // The player dies with this scene, but guard against one that outlives us all the same.
    engine::Ref<InitGameScene> self(this);
    player->onError.AddListener([self](const std::string& message) {
        if (self) self->OnVideoError(message);
    });
    player->onEnd.AddListener([self] {
        if (self) self->OnVideoEnded();
    });
    player->Play();
}

void InitGameScene::OnVideoEnded() {
    isVideoCompleted = true;
    engine::Settings& settings = world().settings();
    const int watched = settings.GetInt(StoredKeys::INTRO_VIDEO_WATCH_COUNT, 0);
    settings.SetInt(StoredKeys::INTRO_VIDEO_WATCH_COUNT,
                    watched < std::numeric_limits<int>::max() ? watched + 1 : watched);
    AllowSceneToLoad();
}

void InitGameScene::OnVideoError(const std::string& message) {
    world().log().Write("Error: " + message);
    AllowSceneToLoad();
}

}  // namespace game
