/*
 * Counts the visit, switches the music to the menu state and starts a timer that leads on to the
 * next scene. The timer and any control bound in data share OnContinueToNextScene. Both services
 * are looked up when needed, and a missing one is logged.
 */
#include "game/app/MainMenuScene.h"

#include <limits>

#include "engine/storage/Settings.h"
#include "engine/world/World.h"
#include "game/app/SceneChangeManager.h"
#include "game/app/StoredKeys.h"
#include "game/util/FindService.h"
#include "game/util/TimeUtil.h"
#include "game/world/BackgroundMusicManager.h"

namespace game {

void MainMenuScene::OnContinueToNextScene() {
    SceneChangeManager* manager = FindService<SceneChangeManager>(world());
    if (!manager) {
        world().log().Error("MainMenuScene: no scene change manager (was the start scene loaded?)");
        return;
    }
    manager->ChangeSceneAnimated(kNextScene);
}

// Despite its name this also writes: each call adds one to the stored count.
int MainMenuScene::GetPlaysCount() {
    engine::Settings& settings = world().settings();
    const int seen = settings.GetInt(StoredKeys::MAIN_MENU_SEEN_COUNT, 0);
    // Stays at the largest int, as adding one there would overflow.
    const int count = seen < std::numeric_limits<int>::max() ? seen + 1 : seen;
    settings.SetInt(StoredKeys::MAIN_MENU_SEEN_COUNT, count);
    return count;
}

void MainMenuScene::OnStart() {
    // Called for the stored count alone; the result is not needed here.
    GetPlaysCount();
    if (BackgroundMusicManager* music = FindService<BackgroundMusicManager>(world())) {
        music->SetState(BackgroundMusicManager::State::MAIN_MENU);
    } else {
        world().log().Error("MainMenuScene: no background music manager (was the start scene loaded?)");
    }
    TimeUtil::AfterSeconds(*this, kSecondsBeforeHome, [this] { OnContinueToNextScene(); });
}

}  // namespace game
